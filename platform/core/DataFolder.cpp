#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString DataFolderBeside(const QString& programDir) {
    if (programDir.isEmpty()) return {};
    const QString folder = QDir::cleanPath(programDir + QStringLiteral("/../share/tulvex"));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString DataFolder() {
    if (!QCoreApplication::instance()) return {};
    return DataFolderBeside(QCoreApplication::applicationDirPath());
}
