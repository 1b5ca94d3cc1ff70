#pragma once
// The shell module: the one file that carries the built-in animation clips. It is found
// next to the program, or in the data folder an installation puts beside the program's
// folder (../share/tulvex), and nowhere else. GUI thread only.

#include "ResourceModule.h"

#include <QString>
#include <QStringList>

// The module's file name.
inline constexpr char kShellModuleName[] = "tulvex-shell.rcc";

// Where the module is looked for, in order.
QStringList ShellModulePlaces();

// Loaded on the first call and kept for the rest of the run; null (for the whole run) when
// no place holds a module that loads.
const ResourceModule* ShellModule();
