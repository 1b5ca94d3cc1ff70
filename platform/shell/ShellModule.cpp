#include "ShellModule.h"

#include <QCoreApplication>
#include <QDir>

QStringList ShellModulePlaces() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QString::fromLatin1(kShellModuleName)),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/tulvex/")) +
                            QLatin1Char('/') + QString::fromLatin1(kShellModuleName))};
}

const ResourceModule* ShellModule() {
    static const std::unique_ptr<ResourceModule> module = [] {
        for (const QString& place : ShellModulePlaces())
            if (auto found = ResourceModule::Load(place)) return found;
        return std::unique_ptr<ResourceModule>();
    }();
    return module.get();
}
