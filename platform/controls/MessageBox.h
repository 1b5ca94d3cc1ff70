#pragma once
// Message boxes owned by the application rather than by a window: application-modal, so
// every window of the program is disabled while one is shown.

#include <QString>

enum class TMsgIcon { None, Error, Warning, Information, Question };

// Shows a box with one OK button and waits for it to be closed. The window that was active
// before is made active again afterwards.
void ShowMessageBox(const QString& text, const QString& caption, TMsgIcon icon);
