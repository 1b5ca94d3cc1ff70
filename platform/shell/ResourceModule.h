#pragma once
// A module of resources: a Qt binary resource file, mapped for as long as the module lives,
// whose resources are found by type and number (the clips are type "AVI", numbers 150 to
// 152 and 160 to 164). GUI thread only.

#include <QByteArray>
#include <QString>

#include <memory>

class ResourceModule {
public:
    // Null when the file is missing or not a resource file.
    static std::unique_ptr<ResourceModule> Load(const QString& path);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    // The resource's bytes; empty when the module holds none of that type and number.
    QByteArray Find(const QString& type, int number) const;
    bool Has(const QString& type, int number) const;
    const QString& Path() const { return path_; }

private:
    ResourceModule(QString path, QString root);
    QString ResourcePath(const QString& type, int number) const;

    QString path_;
    QString root_;  // where the file is mapped in Qt's resource tree, one root per module
};
