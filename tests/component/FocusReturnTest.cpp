// Where the keyboard goes after a menu, a dialog or an error box: back to the control that
// had it, with its mark where it was, however the menu was walked.
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "app/Application.h"
#include "core/Exception.h"
#include "mediaplayer/MediaPlayerBar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using testing_support::Fixture;
using testing_support::WaitFor;
using testing_support::WaitForModal;

namespace {

class FocusReturn : public testing_support::WindowTest<TForm1> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Application->SetTitle("Tulvex Multimedia Player");
        ShowActive();
        ASSERT_TRUE(WaitFor([this] { return QApplication::focusWidget() == Bar(); }));
    }

    MediaPlayerBar* Bar() { return static_cast<MediaPlayerBar*>(form->MediaPlayer1->Widget()); }

    // A key as the user types it: to the window, which hands it to its focused control or
    // to an open menu.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(form->Window()->windowHandle(), key, modifiers);
    }

    // Plik > Otworz, by Alt+P and O or by the mouse on the bar and then in the drop-down;
    // `answer` queues what answers the command's dialog or box, once it is about to come.
    void ChooseOtworz(bool mouse, const std::function<void()>& answer) {
        QMenu* dropDown = form->Plik1->DropDown();
        QMenuBar* menuBar = form->Window()->menuBar();
        if (mouse) {
            QTest::mouseClick(menuBar, Qt::LeftButton, {},
                              menuBar->actionGeometry(form->Plik1->Action()).center());
        } else {
            Key(Qt::Key_P, Qt::AltModifier);
        }
        ASSERT_TRUE(WaitFor([dropDown] { return dropDown->isVisible(); }));
        answer();
        if (mouse) {
            QTest::mouseClick(dropDown, Qt::LeftButton, {},
                              dropDown->actionGeometry(form->Otworz1->Action()).center());
        } else {
            Key(Qt::Key_O);
        }
    }

    // Alt+P, then Esc: the drop-down closes and the walk of the bar stays open.
    void OpenAndLeaveAWalk() {
        Key(Qt::Key_P, Qt::AltModifier);
        ASSERT_TRUE(WaitFor([this] { return form->Plik1->DropDown()->isVisible(); }));
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([this] { return !form->Plik1->DropDown()->isVisible(); }));
    }
};

// Answers the next open-file dialog with `name`, or cancels it when `name` is empty.
void AnswerDialog(const QString& name) {
    QTimer::singleShot(0, [name] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
        static_cast<QDialog*>(dialog)->accept();
    });
}

void AnswerBox() {
    QTimer::singleShot(0, [] {
        if (auto* box = WaitForModal<QMessageBox>()) box->button(QMessageBox::Ok)->click();
    });
}

TEST_F(FocusReturn, AfterAnOpenThroughAWalkLeftOpenTheBarTakesTheKeys) {
    const QString wav = QString::fromStdString(Fixture("tone.wav"));
    const struct {
        const char* name;
        bool mouse;
    } roads[] = {{"Alt+P, Esc, Alt+P, O", false}, {"Alt+P, Esc, then the mouse", true}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        OpenAndLeaveAWalk();
        ChooseOtworz(road.mouse, [&wav] { AnswerDialog(wav); });
        ASSERT_TRUE(WaitFor([this] { return form->MediaPlayer1->DeviceOpen(); }));
        EXPECT_TRUE(WaitFor([this] { return QApplication::focusWidget() == Bar(); }));
        EXPECT_EQ(QApplication::activeWindow(), form->Window());
        EXPECT_EQ(Bar()->FocusedButton(), btPlay);
        Key(Qt::Key_Space);
        EXPECT_EQ(form->MediaPlayer1->Mode(), mci::Mode::Playing);
        Key(Qt::Key_Right);
        Key(Qt::Key_Space);
        EXPECT_EQ(form->MediaPlayer1->Mode(), mci::Mode::Paused);
        Key(Qt::Key_Left);
        EXPECT_EQ(Bar()->FocusedButton(), btPlay);
    }
}

// The same for every way a command can end, with the mark away from Play: it stays where
// it was.
TEST_F(FocusReturn, AfterAnyCommandTheControlKeepsTheKeysAndItsMark) {
    const struct {
        const char* name;
        std::function<void()> answer;
        TNotifyEvent handler;
    } endings[] = {
        {"dialog cancelled", [] { AnswerDialog(""); }, {}},
        {"error box", AnswerBox, [](TObject*) { throw Exception("Cannot open AVI"); }},
        {"nothing shown", [] {}, [](TObject*) {}},
    };
    const TNotifyEvent otworz = form->Otworz1->OnClick;
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    ASSERT_EQ(Bar()->FocusedButton(), btStop);
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        form->Otworz1->OnClick = ending.handler ? ending.handler : otworz;
        OpenAndLeaveAWalk();
        ChooseOtworz(false, ending.answer);
        EXPECT_TRUE(WaitFor([this] { return QApplication::focusWidget() == Bar(); }));
        EXPECT_EQ(QApplication::activeWindow(), form->Window());
        EXPECT_EQ(Bar()->FocusedButton(), btStop);
        Key(Qt::Key_Left);
        EXPECT_EQ(Bar()->FocusedButton(), btPause);
        Key(Qt::Key_Right);
    }
}

// A walk the user leaves with Esc, or a window that comes back active, is no reason to
// keep the keys on the bar either.
TEST_F(FocusReturn, AWalkEndedOrInterruptedGivesTheKeysBack) {
    OpenAndLeaveAWalk();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([this] { return QApplication::focusWidget() == Bar(); }));

    // Another window takes the activation while the walk is open, then gives it back.
    OpenAndLeaveAWalk();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &other; }));
    form->Window()->activateWindow();
    EXPECT_TRUE(WaitFor([this] { return QApplication::focusWidget() == Bar(); }));
    Key(Qt::Key_Right);
    EXPECT_EQ(Bar()->FocusedButton(), btPause);
}

}  // namespace
