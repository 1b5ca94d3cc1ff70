#include "ResourceModule.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

std::unique_ptr<ResourceModule> ResourceModule::Load(const QString& path) {
    // Each module gets a root of its own, so two modules never see each other's resources.
    static int loaded = 0;
    const QString root = QStringLiteral("/tulvex-module-%1").arg(++loaded);
    if (!QFileInfo(path).isFile() || !QResource::registerResource(path, root)) return nullptr;
    return std::unique_ptr<ResourceModule>(new ResourceModule(path, root));
}

ResourceModule::ResourceModule(QString path, QString root)
    : path_(std::move(path)), root_(std::move(root)) {}

ResourceModule::~ResourceModule() {
    QResource::unregisterResource(path_, root_);
}

QString ResourceModule::ResourcePath(const QString& type, int number) const {
    return QLatin1Char(':') + root_ + QLatin1Char('/') + type + QLatin1Char('/') +
           QString::number(number);
}

bool ResourceModule::Has(const QString& type, int number) const {
    return QFileInfo(ResourcePath(type, number)).isFile();
}

QByteArray ResourceModule::Find(const QString& type, int number) const {
    QFile file(ResourcePath(type, number));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}
