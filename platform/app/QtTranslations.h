#pragma once
// Qt's own texts (the open dialog's labels and buttons, the message boxes' buttons) in the
// user's language, from the catalogues the system installs for Qt. GUI thread only.

#include <QLocale>

// Replaces the catalogue installed by an earlier call with the one for `locale`; where the
// system has none for that language, Qt's own English stays. The translator belongs to the
// Qt application object, which must exist. True when a catalogue was installed.
bool InstallQtTranslations(const QLocale& locale);
