#pragma once
// Builds a window's components from its stored layout.

#include "ClassRegistry.h"
#include "LayoutReader.h"
#include "Published.h"

class TForm;

// The registry the programs' windows load with; the application fills it at start-up.
ClassRegistry& FormClasses();

// Registers TControl's shared properties, TForm's, and the menu classes.
void RegisterFormClasses(ClassRegistry& registry);

// Creates every component the layout names (owned by `form`), sets their properties, binds
// the handlers and the published fields, and calls Loaded() on each. Every fault, in the
// text or in what it names, throws ELayoutError with `file`, line and column.
void LoadForm(TForm& form, const QString& text, const QString& file, const ClassRegistry& registry,
              const Published& published);
