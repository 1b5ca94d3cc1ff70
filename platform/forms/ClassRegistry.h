#pragma once
// The one explicit registry of component classes: a factory per class name and a setter
// per property name. The form loader consults nothing else, so a layout can name only what
// is registered here; anything else is an error. Each class, and each property of a class,
// is registered once: a second registration throws Exception rather than replacing the first.

#include "LayoutValue.h"
#include "core/Component.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

// What a setter may need besides the value: the window's handlers, resolved by name.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Throws LayoutValueError when the window publishes no handler of that name.
    virtual TNotifyEvent Handler(const QString& name) const = 0;
};

class ClassRegistry {
public:
    using Factory = std::function<TComponent*(TComponent* owner)>;
    using Setter = std::function<void(TComponent&, const LayoutValue&, const LoadContext&)>;

    struct ClassInfo {
        QString name;
        std::type_index type = typeid(void);  // the C++ class registered under `name`
        Factory create;                       // empty for a class that only lends its properties
        std::map<QString, Setter> setters;
        const ClassInfo* base = nullptr;
        const Setter* FindSetter(const QString& property) const;
        void AddSetter(const QString& property, Setter set);
    };

    // A typed view for registering one class's properties.
    template <class T>
    class Builder {
    public:
        explicit Builder(ClassInfo& info) : info_(info) {}
        Builder& Property(const QString& name, std::function<void(T&, const LayoutValue&)> set) {
            info_.AddSetter(name, [set](TComponent& c, const LayoutValue& v, const LoadContext&) {
                set(static_cast<T&>(c), v);
            });
            return *this;
        }
        // An event property: the value names a handler of the window.
        Builder& Event(const QString& name, std::function<void(T&, TNotifyEvent)> bind) {
            info_.AddSetter(name,
                            [bind](TComponent& c, const LayoutValue& v, const LoadContext& ctx) {
                                bind(static_cast<T&>(c), ctx.Handler(v.AsIdentifier()));
                            });
            return *this;
        }

    private:
        ClassInfo& info_;
    };

    // Registers class `name` creating T, taking every property of `base` (if given).
    template <class T>
    Builder<T> Add(const QString& name, const QString& base = QString()) {
        ClassInfo& info = Insert(name, base, typeid(T));
        info.create = [](TComponent* owner) -> TComponent* { return new T(owner); };
        return Builder<T>(info);
    }
    // Registers a class whose objects the loader never creates: the window classes and the
    // abstract bases whose properties others share.
    template <class T>
    Builder<T> AddAbstract(const QString& name, const QString& base = QString()) {
        return Builder<T>(Insert(name, base, typeid(T)));
    }

    const ClassInfo* Find(const QString& name) const;
    // The class registered for a C++ type; null when there is none.
    const ClassInfo* FindType(std::type_index type) const;

private:
    ClassInfo& Insert(const QString& name, const QString& base, std::type_index type);
    std::map<QString, std::unique_ptr<ClassInfo>> classes_;
    std::map<std::type_index, const ClassInfo*> byType_;
};
