#pragma once
// The ways a user closes a message dialog, done to a dialog from inside its own loop.

#include <QDialog>
#include <QPushButton>
#include <QTest>

enum class Closing { Button, Enter, Escape, CloseBox };

inline void Close(QDialog* dialog, Closing how) {
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    switch (how) {
        case Closing::Button:
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            break;
        case Closing::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Closing::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case Closing::CloseBox:
            dialog->close();
            break;
    }
}
