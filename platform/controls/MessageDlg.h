#pragma once
// The message dialog: the message over one centred "OK" button in a modal window with a fixed
// frame, centred on the screen; every window of the program is disabled while it is shown.
// Its type chooses the icon and the caption; a custom one has no icon and is captioned with
// the application's title.

#include <QString>

#include <functional>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TModalResult { mrNone, mrOk, mrCancel };

// Shows the dialog and waits until it is closed: mrOk from the button, Enter or Esc, mrCancel
// from the close box. The window that was active before is made active again afterwards.
TModalResult MessageDlg(const QString& message, TMsgDlgType type);

// Where a custom dialog's caption comes from; the application object installs its title.
// Without one, the caption is Qt's application name.
void SetMessageDlgTitleSource(std::function<QString()> source);
