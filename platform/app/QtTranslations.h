#pragma once
// Qt's own texts (the open dialog's labels and buttons, the message boxes' buttons) in the
// user's language, from the catalogues the system installs for Qt. GUI thread only.

#include <QLocale>

// Replaces the catalogue installed by an earlier call with the one for `locale`; where the
// system has none for that language, Qt's own English stays. The translator belongs to the
// Qt application object, which must exist. True when a catalogue was installed.
bool InstallQtTranslations(const QLocale& locale);

// As InstallQtTranslations, but the catalogue is looked for and read only when Qt first asks
// for one of its texts (a dialog or a box being built, a context menu, a shortcut's name),
// so that a start-up that shows none of them reads nothing. Every text Qt asks for is
// translated as with the catalogue installed at once. A language written right to left is
// read at once: its catalogue turns the whole layout round as soon as it is installed.
void InstallDeferredQtTranslations(const QLocale& locale);
