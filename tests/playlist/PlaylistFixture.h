#pragma once
// The playlist player's real window with its real media player, driven as a user drives it:
// rows of the list clicked, buttons pressed, menu entries chosen.

#include "ModalAnswers.h"
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"

#include <QListView>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace playlist_test {

using testing_support::BoxSeen;
using testing_support::WaitFor;

constexpr int kRowHeight = 13;

class PlaylistTest : public testing_support::WindowTest<TForm1> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ShowActive();
    }

    QListView* List() const { return qobject_cast<QListView*>(form->ListBox1->Widget()); }
    TMediaPlayer* Player() const { return form->MediaPlayer1; }
    QString Entry(int row) const { return form->ListBox1->Items()->Strings(row); }
    void Add(const QString& path) { form->ListBox1->Items()->Add(path); }
    void AddFixture(const char* name) {
        Add(QString::fromStdString(testing_support::Fixture(name)));
    }

    // A click on the row, as the user picks it; assumes the list is scrolled to its top.
    void Pick(int row) {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          QPoint(20, row * kRowHeight + kRowHeight / 2));
    }
    // A pick whose open fails: answers the error box and returns what it showed.
    BoxSeen PickFailing(int row) {
        BoxSeen seen;
        testing_support::AnswerNextBox(seen);
        Pick(row);
        return seen;
    }
    void Press(TButton* button) { QTest::mouseClick(button->Widget(), Qt::LeftButton); }
    void Choose(TMenuItem* item) { item->Action()->trigger(); }

    // Position of the current file, in milliseconds.
    qint64 Position() const { return qint64(Player()->Position()); }
    bool IsPlaying() const { return Player()->Mode() == mci::Mode::Playing; }
    bool PlaysPast(qint64 ms, int timeoutMs = 10000) {
        return WaitFor([&] { return IsPlaying() && Position() > ms; }, timeoutMs);
    }
};

}  // namespace playlist_test
