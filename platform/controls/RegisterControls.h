#pragma once
#include "forms/ClassRegistry.h"

// Registers every class of this folder (after the forms' own classes).
void RegisterControls(ClassRegistry& registry);
