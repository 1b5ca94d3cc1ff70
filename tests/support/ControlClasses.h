#pragma once
// The classes a layout of plain controls may name: the forms' own and the controls', without
// the application's media components.

#include "controls/RegisterControls.h"
#include "forms/FormLoader.h"

namespace testing_support {

inline const ClassRegistry& ControlClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        RegisterFormClasses(r);
        RegisterControls(r);
        return r;
    }();
    return registry;
}

}  // namespace testing_support
