#pragma once
// What a window class publishes to its stored layout: the fields that the components of the
// same name fill, and the handlers that event properties name.

#include "core/Component.h"

#include <QString>

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

class Published {
public:
    struct FieldSlot {
        QString name;
        std::type_index type;  // the field's class, named in errors by the class registry
        std::function<bool(TComponent*)> bind;  // false: the component is of another class
    };

    template <class T>
    Published& Field(const QString& name, T*& slot) {
        fields_.push_back({name, typeid(T), [&slot](TComponent* c) {
                               slot = dynamic_cast<T*>(c);
                               return slot != nullptr;
                           }});
        return *this;
    }

    template <class Form>
    Published& Handler(const QString& name, Form* form, void (Form::*method)(TObject*)) {
        handlers_[name] = [form, method](TObject* sender) { (form->*method)(sender); };
        return *this;
    }

    const std::vector<FieldSlot>& Fields() const { return fields_; }
    const TNotifyEvent* FindHandler(const QString& name) const {
        auto it = handlers_.find(name);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::vector<FieldSlot> fields_;
    std::map<QString, TNotifyEvent> handlers_;
};
