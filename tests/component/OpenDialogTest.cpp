// The open-file dialog, answered from inside its own loop as a user would answer it.
#include "ModalAnswers.h"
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
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

using testing_support::AnswerDialog;
using testing_support::DialogSeen;
using testing_support::Fixture;
using testing_support::WaitFor;
using testing_support::WaitForModal;

namespace {

class OpenDialog : public testing_support::WindowTest<TForm1> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->Show();
    }
};

TEST_F(OpenDialog, FirstUseOffersEveryTypeWithAllFilesAndAnEmptyName) {
    DialogSeen seen;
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
    DialogSeen seen;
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

// Qt's own dialog would keep its folders in the user's Qt-wide settings file, for every Qt
// program to read; ours keeps them for the run only, and leaves what another program keeps
// there as it was.
TEST_F(OpenDialog, TheFoldersVisitedAreKeptForTheRunAndStoredNowhere) {
    QTemporaryDir config, elsewhere, visited, typedIn;
    const QString elsewherePath = QFileInfo(elsewhere.path()).absoluteFilePath();
    const QByteArray othersSettings =
        "[FileDialog]\nhistory=" + QUrl::fromLocalFile(elsewherePath).toEncoded() + "\n";
    QFile others(QDir(config.path()).filePath("QtProject.conf"));
    ASSERT_TRUE(others.open(QIODevice::WriteOnly) && others.write(othersSettings) > 0);
    others.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    QStringList secondHistory;
    QTimer::singleShot(0, [&] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        dialog->setDirectory(visited.path());  // as a user going into a folder
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typedIn.filePath("new.wav"));
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(form->OpenDialog1->Execute());
    QTimer::singleShot(0, [&] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        secondHistory = dialog->history();
        dialog->reject();
    });
    EXPECT_FALSE(form->OpenDialog1->Execute());

    EXPECT_TRUE(secondHistory.contains(QFileInfo(visited.path()).absoluteFilePath()))
        << secondHistory.join(", ").toStdString();
    ASSERT_TRUE(others.open(QIODevice::ReadOnly));
    EXPECT_EQ(others.readAll().toStdString(), othersSettings.toStdString());
    EXPECT_EQ(QDir(config.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"QtProject.conf"});
}

TEST_F(OpenDialog, OtworzOpensTheConfirmedFileStoppedAtItsStart) {
    DialogSeen seen;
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
    DialogSeen seen;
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
