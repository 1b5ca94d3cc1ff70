// Adding files to the playlist and picking its entries, in the real window, with the real
// dialog and media player.
#include "PlaylistFixture.h"
#include "core/Dispatch.h"
#include "mci/Mci.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace playlist_test;
using testing_support::AnswerDialog;
using testing_support::DialogSeen;
using testing_support::Fixture;
using testing_support::PumpFor;

QString FixturePath(const char* name) {
    return QString::fromStdString(Fixture(name));
}

QString LayerText(mci::Result code) {
    QString text;
    mci::GetErrorString(code, text);
    return WithFullStop(text);
}

using Adding = PlaylistTest;

// "Add" and "Dodaj Utwor" are one dialog: the second use starts where the first confirmed,
// with the type chosen then, whichever command comes first.
TEST_F(Adding, BothCommandsShareOneDialogAndAppendWithoutSelectingOrPlaying) {
    const std::pair<const char*, std::function<void()>> orders[2][2] = {
        {{"Add", [&] { Press(form->Button3); }},
         {"Dodaj Utwor", [&] { Choose(form->DodajDoListy1); }}},
        {{"Dodaj Utwor", [&] { Choose(form->DodajDoListy1); }},
         {"Add", [&] { Press(form->Button3); }}},
    };
    for (const auto& order : orders) {
        TearDown();
        SetUp();
        SCOPED_TRACE(std::string(order[0].first) + " first");
        // Enough entries to fill the list, so that an added one lies out of sight.
        for (int i = 0; i < 12; ++i) Add(QString("/music/%1.mp3").arg(i));
        DialogSeen seen;
        AnswerDialog(seen, FixturePath("tone.wav"), 1);
        order[0].second();
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.shownTypes,
                  QStringList({"Pliki Mp3 (*.mp3)", "Pliki Wav (*.wav)", "Pliki Midi (*.mid)"}));
        EXPECT_EQ(seen.shownType, "Pliki Mp3 (*.mp3)");
        EXPECT_TRUE(seen.typedName.isEmpty());
        ASSERT_EQ(form->ListBox1->Items()->Count(), 13);
        EXPECT_EQ(Entry(12), FixturePath("tone.wav"));

        AnswerDialog(seen, FixturePath("tone.wav"));
        order[1].second();
        EXPECT_EQ(seen.shownType, "Pliki Wav (*.wav)");
        EXPECT_EQ(seen.directory, QFileInfo(FixturePath("tone.wav")).absolutePath());
        EXPECT_EQ(seen.typedName, "tone.wav");
        ASSERT_EQ(form->ListBox1->Items()->Count(), 14);
        EXPECT_EQ(Entry(13), Entry(12)) << "the same file twice is two entries";

        // A cancel adds nothing and forgets nothing.
        AnswerDialog(seen, "");
        order[0].second();
        EXPECT_EQ(form->ListBox1->Items()->Count(), 14);
        EXPECT_EQ(form->OpenDialog1->FileName(), FixturePath("tone.wav"));

        EXPECT_EQ(form->ListBox1->ItemIndex(), -1);
        EXPECT_FALSE(Player()->DeviceOpen());
        EXPECT_EQ(List()->verticalScrollBar()->value(), 0) << "the list scrolled";
    }
}

TEST_F(Adding, ATypedNameOfAMissingFileIsAddedAndItsPickShowsTheLayersText) {
    QTemporaryDir dir;
    const QString typed = dir.filePath("not there.mp3");
    DialogSeen seen;
    AnswerDialog(seen, typed);
    Press(form->Button3);
    ASSERT_EQ(form->ListBox1->Items()->Count(), 1);
    EXPECT_EQ(Entry(0), typed);
    const BoxSeen box = PickFailing(0);
    EXPECT_EQ(box.text, LayerText(mci::kErrFileNotFound));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(Player()->FileName(), typed);
    EXPECT_FALSE(Player()->DeviceOpen());
}

using Picking = PlaylistTest;

// A file that cannot be opened, picked while another plays: the other was closed first, so
// nothing plays and the transport reports that nothing is open.
TEST_F(Picking, AnEntryThatCannotBeOpenedShowsTheLayersTextAndLeavesNothingOpen) {
    QTemporaryDir dir;
    const QString deleted = dir.filePath("deleted.wav");
    ASSERT_TRUE(QFile::copy(FixturePath("tone.wav"), deleted));
    const std::pair<QString, mci::Result> cases[] = {
        {deleted, mci::kErrFileNotFound},
        {FixturePath("text.mp3"), mci::kErrNotMediaFile},
        {FixturePath("empty.mp3"), mci::kErrEmptyFile},
    };
    AddFixture("tone.mp3");
    for (const auto& [path, code] : cases) Add(path);
    ASSERT_TRUE(QFile::remove(deleted));
    for (int i = 0; i < 3; ++i) {
        const auto& [path, code] = cases[i];
        SCOPED_TRACE(path.toStdString());
        Pick(0);
        ASSERT_TRUE(PlaysPast(100));
        const BoxSeen box = PickFailing(i + 1);
        EXPECT_EQ(box.text, LayerText(code));
        EXPECT_EQ(box.title, Application->Title());
        EXPECT_FALSE(Player()->DeviceOpen());
        EXPECT_EQ(form->ListBox1->ItemIndex(), i + 1) << "the entry is still selected";
        EXPECT_EQ(form->ListBox1->Items()->Count(), 4);

        BoxSeen play;
        testing_support::AnswerNextBox(play);
        Press(form->Button1);
        EXPECT_EQ(play.text, "No MCI device open.");
    }
}

TEST_F(Picking, ThePickEventWithNothingSelectedFailsWithTheListsIndexAndOpensNothing) {
    AddFixture("tone.wav");
    BoxSeen box;
    testing_support::AnswerNextBox(box);
    // As the list would raise it: through the guard into the window's handler.
    dispatch::Guarded([&] { form->ListBox1Click(form->ListBox1); });
    EXPECT_EQ(box.text, "List index out of bounds (-1)");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_FALSE(Player()->DeviceOpen());
    EXPECT_TRUE(Player()->FileName().isEmpty());
}

// The arrow keys move the selection, and each entry it reaches is opened and played, the
// one before closed.
TEST_F(Picking, ArrowKeysPlayEachEntryAsTheSelectionReachesIt) {
    for (const char* name : {"tone.wav", "tone.mp3", "song.mid"}) AddFixture(name);
    Pick(0);
    ASSERT_TRUE(IsPlaying());
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Home, 0}};
    for (auto [key, row] : moves) {
        const auto before = Player()->DeviceID();
        QTest::keyClick(List(), key);
        EXPECT_EQ(form->ListBox1->ItemIndex(), row);
        EXPECT_EQ(Player()->FileName(), Entry(row));
        EXPECT_NE(Player()->DeviceID(), before) << "row " << row << " was not opened anew";
        EXPECT_TRUE(IsPlaying()) << "row " << row;
        EXPECT_LT(Position(), 300) << "row " << row << " did not start at its beginning";
    }
    // A key that moves nothing picks nothing: the file plays on.
    const auto device = Player()->DeviceID();
    QTest::keyClick(List(), Qt::Key_Up);
    EXPECT_EQ(Player()->DeviceID(), device);
}

TEST_F(Picking, AtTheEndOfAFileNothingElseStartsAndTheEntryStaysSelected) {
    AddFixture("tone.wav");
    AddFixture("tone.mp3");
    Pick(0);
    ASSERT_TRUE(WaitFor([&] { return !IsPlaying(); }, 10000));
    PumpFor(500);
    EXPECT_FALSE(IsPlaying());
    EXPECT_EQ(Player()->FileName(), Entry(0));
    EXPECT_EQ(Player()->Position(), Player()->Length());
    EXPECT_EQ(form->ListBox1->ItemIndex(), 0);
}

using MenuCommands = PlaylistTest;

QList<QMessageBox*> ShownBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
    return boxes;
}

// While a version box is up, the window takes input as before, and "Wersja" opens another
// box beside it; the handler returns once its own box is closed.
TEST_F(MenuCommands, TheVersionBoxLeavesTheWindowLiveAndASecondOneCanOpen) {
    AddFixture("tone.wav");
    struct {
        BoxSeen first, second;
        bool ownerless = false, windowEnabled = false, pickedMeanwhile = false,
             secondReturned = false;
        int boxesAtOnce = 0;
    } seen;
    QTimer::singleShot(0, [&] {
        if (!WaitFor([] { return ShownBoxes().size() == 1; })) return;
        QMessageBox* first = ShownBoxes().first();
        seen.first = testing_support::Describe(first);
        seen.ownerless = first->parentWidget() == nullptr;
        seen.windowEnabled = form->Window()->isEnabled() && !QApplication::activeModalWidget();
        Pick(0);
        seen.pickedMeanwhile = IsPlaying();
        QTimer::singleShot(0, [&] {
            if (!WaitFor([] { return ShownBoxes().size() == 2; })) return;
            seen.boxesAtOnce = int(ShownBoxes().size());
            for (QMessageBox* box : ShownBoxes())
                if (box != first) {
                    seen.second = testing_support::Describe(box);
                    box->button(QMessageBox::Ok)->click();
                }
        });
        Choose(form->Wersja1);
        seen.secondReturned = true;
        first->button(QMessageBox::Ok)->click();
    });
    Choose(form->Wersja1);

    EXPECT_TRUE(seen.first.seen);
    EXPECT_EQ(seen.first.text, " http://www.example.com/");
    EXPECT_EQ(seen.first.title, "Pomoc");
    EXPECT_EQ(seen.first.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.first.buttons, QMessageBox::Ok);
    EXPECT_EQ(seen.first.modality, Qt::NonModal);
    EXPECT_TRUE(seen.ownerless);
    EXPECT_TRUE(seen.windowEnabled);
    EXPECT_TRUE(seen.pickedMeanwhile) << "a pick did nothing while the box was up";
    EXPECT_EQ(seen.boxesAtOnce, 2);
    EXPECT_EQ(seen.second.text, seen.first.text);
    EXPECT_TRUE(seen.secondReturned);
    EXPECT_TRUE(ShownBoxes().isEmpty());
}

}  // namespace
