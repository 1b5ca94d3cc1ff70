#pragma once
// Message boxes.

#include <QString>

enum class TMsgIcon { None, Error, Warning, Information, Question };

// A box owned by the application rather than by a window: application-modal, so every
// window of the program is disabled while it is shown. One OK button; returns when it is
// closed, and the window that was active before is made active again.
void ShowMessageBox(const QString& text, const QString& caption, TMsgIcon icon);

// A box with no owner window, as a program asks the system for one: nothing is disabled, so
// the program's windows go on taking input, and a second box may open beside the first.
// One OK button; returns when this box is closed. Its nested loop ends early when the
// application quits.
void ShowOwnerlessMessageBox(const QString& text, const QString& caption, TMsgIcon icon);
