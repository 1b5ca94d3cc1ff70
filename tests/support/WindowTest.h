#pragma once
// A program's real window under test, and the modal boxes and dialogs it shows.

#include "WaitFor.h"
#include "app/Application.h"
#include "menus/Menus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

namespace testing_support {

// Starts the application object as a program's start-up does (once per process).
inline void InitializeApplication() {
    static int argc = 1;
    static char name[] = "tulvex-test";
    static char* argv[] = {name, nullptr};
    Application->Initialize(argc, argv);
}

// The modal widget of class T that the program shows, once it is shown; null if none comes.
template <class T>
T* WaitForModal(int timeoutMs = 5000) {
    WaitFor([] { return qobject_cast<T*>(QApplication::activeModalWidget()) != nullptr; },
            timeoutMs);
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

// A fresh window of class Form for each case, owned by the application object.
template <class Form>
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        InitializeApplication();
        form = new Form(Application);
    }
    void TearDown() override { delete form; }

    void ShowActive() {
        form->Show();
        form->Window()->activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == form->Window(); }));
    }

    // Presses Alt with `key` on the window: true when that opens `menu`'s drop-down, which
    // is then closed again, and the menu bar left.
    bool AltKeyOpens(Qt::Key key, TMenuItem* menu) {
        QWidget* window = form->Window();
        QTest::keyClick(window, key, Qt::AltModifier);
        const bool opened = WaitFor([menu] { return menu->DropDown()->isVisible(); });
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        WaitFor([menu] { return !menu->DropDown()->isVisible(); });
        QTest::keyClick(window, Qt::Key_Escape);
        return opened;
    }

    Form* form = nullptr;
};

}  // namespace testing_support
