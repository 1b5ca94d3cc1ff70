#include "ClassRegistry.h"

const ClassRegistry::Setter* ClassRegistry::ClassInfo::FindSetter(const QString& property) const {
    for (const ClassInfo* info = this; info; info = info->base) {
        auto it = info->setters.find(property);
        if (it != info->setters.end()) return &it->second;
    }
    return nullptr;
}

ClassRegistry::ClassInfo& ClassRegistry::Insert(const QString& name, const QString& base) {
    auto& slot = classes_[name];
    if (!slot) slot = std::make_unique<ClassInfo>();
    slot->name = name;
    if (!base.isEmpty()) {
        slot->base = Find(base);
        if (!slot->base)
            throw Exception(
                QStringLiteral("class %1 registered before its base %2").arg(name, base));
    }
    return *slot;
}

const ClassRegistry::ClassInfo* ClassRegistry::Find(const QString& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}
