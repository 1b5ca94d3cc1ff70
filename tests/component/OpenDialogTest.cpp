// The open-file dialog, answered from inside its own loop as a user would answer it.
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "app/Application.h"
#include "controls/OpenDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

using testing_support::Fixture;
using testing_support::WaitFor;
using testing_support::WaitForModal;

namespace {

struct Seen {
    QStringList filters;
    QString selectedFilter;
    QString typedName;
    QString directory;
    bool sizeGrip = false;
    Qt::WindowModality modality = Qt::NonModal;
};

// Answers the next file dialog: records what it shows, then types `name` (empty: cancels),
// choosing the filter at `filter` first when given; `then` is queued once it has answered.
void AnswerDialog(Seen& seen, const QString& name, int filter = -1,
                  std::function<void()> then = {}) {
    QTimer::singleShot(0, [&seen, name, filter, then] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        seen = {dialog->nameFilters(),           dialog->selectedNameFilter(),
                edit ? edit->text() : QString(), dialog->directory().absolutePath(),
                dialog->isSizeGripEnabled(),     dialog->windowModality()};
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        if (filter >= 0) dialog->selectNameFilter(dialog->nameFilters().at(filter));
        // Typed with the focus in the box, as a user types: the typed name then replaces the
        // file preselected in the list.
        dialog->activateWindow();
        edit->setFocus();
        WaitFor([edit] { return edit->hasFocus(); });
        edit->setText(name);
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
        if (then) QTimer::singleShot(0, then);
    });
}

class OpenDialog : public testing_support::WindowTest<TForm1> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->Show();
    }
};

TEST_F(OpenDialog, FirstUseOffersEveryTypeWithAllFilesAndAnEmptyName) {
    Seen seen;
    AnswerDialog(seen, "");
    EXPECT_FALSE(form->OpenDialog1->Execute());
    ASSERT_EQ(seen.filters.size(), 12);
    EXPECT_EQ(seen.filters.first(), "Wszystkie pliki (*)");
    EXPECT_EQ(seen.filters.at(4), "Pliki WAV (*.wav)");
    EXPECT_EQ(seen.filters.last(), "Pliki ASF (*.asf)");
    EXPECT_EQ(seen.selectedFilter, "Wszystkie pliki");  // shown without its pattern
    EXPECT_TRUE(seen.typedName.isEmpty());
    EXPECT_TRUE(seen.sizeGrip);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_TRUE(form->OpenDialog1->FileName().isEmpty());
}

TEST_F(OpenDialog, AConfirmationIsRememberedForTheNextShowing) {
    QTemporaryDir dir;
    const QString typed = dir.filePath("not there yet.wav");  // a typed name need not exist
    Seen seen;
    AnswerDialog(seen, typed, 4);
    ASSERT_TRUE(form->OpenDialog1->Execute());
    EXPECT_EQ(form->OpenDialog1->FileName(), typed);
    EXPECT_EQ(form->OpenDialog1->FilterIndex(), 5);

    AnswerDialog(seen, "");
    EXPECT_FALSE(form->OpenDialog1->Execute());
    EXPECT_EQ(seen.selectedFilter, "Pliki WAV");
    EXPECT_EQ(seen.directory, QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(seen.typedName, "not there yet.wav");
    EXPECT_EQ(form->OpenDialog1->FileName(), typed);  // a cancel changes nothing
}

TEST_F(OpenDialog, OtworzOpensTheConfirmedFileStoppedAtItsStart) {
    Seen seen;
    const QString wav = QString::fromStdString(Fixture("tone.wav"));
    AnswerDialog(seen, wav);
    form->Otworz1->Click();
    EXPECT_EQ(form->MediaPlayer1->FileName(), wav);
    ASSERT_TRUE(form->MediaPlayer1->DeviceOpen());
    EXPECT_EQ(form->MediaPlayer1->Mode(), mci::Mode::Stopped);
    EXPECT_EQ(form->MediaPlayer1->Position(), 0u);
    EXPECT_EQ(form->MediaPlayer1->ActiveButtons(), TButtonSet({btPlay, btNext, btPrev}));

    // Cancelling the next showing leaves the file and its device as they were.
    const auto device = form->MediaPlayer1->DeviceID();
    AnswerDialog(seen, "");
    form->Otworz1->Click();
    EXPECT_EQ(form->MediaPlayer1->DeviceID(), device);
}

TEST_F(OpenDialog, AFileThatCannotBeOpenedIsReportedAndLeavesNothingOpen) {
    Seen seen;
    AnswerDialog(seen, QString::fromStdString(Fixture("tone.wav")));
    form->Otworz1->Click();
    ASSERT_TRUE(form->MediaPlayer1->DeviceOpen());

    QTemporaryDir dir;
    const QString missing = dir.filePath("typed but missing.mp3");
    QString shown;
    AnswerDialog(seen, missing, -1, [&shown] {
        if (auto* box = WaitForModal<QMessageBox>()) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    form->Otworz1->Action()->trigger();  // through the guard, as a menu choice
    EXPECT_TRUE(shown.startsWith("The specified file cannot be found")) << shown.toStdString();
    EXPECT_EQ(form->MediaPlayer1->FileName(), missing);
    EXPECT_FALSE(form->MediaPlayer1->DeviceOpen());
    EXPECT_EQ(form->MediaPlayer1->ActiveButtons(), TButtonSet());
}

}  // namespace
