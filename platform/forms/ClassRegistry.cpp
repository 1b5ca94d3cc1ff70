#include "ClassRegistry.h"

const ClassRegistry::Setter* ClassRegistry::ClassInfo::FindSetter(const QString& property) const {
    for (const ClassInfo* info = this; info; info = info->base) {
        auto it = info->setters.find(property);
        if (it != info->setters.end()) return &it->second;
    }
    return nullptr;
}

void ClassRegistry::ClassInfo::AddSetter(const QString& property, Setter set) {
    // A class may replace what its base does with a property, but never its own setter.
    if (!setters.emplace(property, std::move(set)).second)
        throw Exception(QStringLiteral("property %1 of %2 registered twice").arg(property, name));
}

ClassRegistry::ClassInfo& ClassRegistry::Insert(const QString& name, const QString& base,
                                                std::type_index type) {
    if (classes_.count(name))
        throw Exception(QStringLiteral("class %1 registered twice").arg(name));
    if (const ClassInfo* other = FindType(type))
        throw Exception(QStringLiteral("class %1 is the same type as the registered %2")
                            .arg(name, other->name));
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    if (!base.isEmpty()) {
        info->base = Find(base);
        if (!info->base)
            throw Exception(
                QStringLiteral("class %1 registered before its base %2").arg(name, base));
    }
    ClassInfo& slot = *info;
    classes_.emplace(name, std::move(info));
    byType_.emplace(type, &slot);
    return slot;
}

const ClassRegistry::ClassInfo* ClassRegistry::Find(const QString& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

const ClassRegistry::ClassInfo* ClassRegistry::FindType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}
