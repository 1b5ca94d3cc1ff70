#pragma once
// The menu bar a TMainMenu builds. It hands the keyboard back to the window's controls
// whenever it holds the focus with no menu walk going on.
//
// Qt's bar takes the focus for a keyboard walk and gives it back when the walk ends, to
// the widget it noted when the walk began. A mnemonic (Alt+P) pressed while a walk is
// already open (Alt+P, Esc) notes the bar itself, and a bar that loses the focus to a
// dialog or box forgets the widget altogether; either way the window's focus stayed on
// the bar, which shows no mark and takes no keys, until a click or Tab. This bar notes
// the control the focus came from itself and gives it back after a menu command and when
// its window becomes active again.
//
// Threading: GUI thread only.

#include <QMenuBar>
#include <QPointer>

class MenuBar : public QMenuBar {
public:
    explicit MenuBar(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void Noticed(QWidget* old, QWidget* now);
    // Moves the window's focus from the bar to the control it came from (or the window's
    // first control), unless a menu of the bar is open.
    void GiveBackIfIdle();

    QPointer<QWidget> returnTo_;
};
