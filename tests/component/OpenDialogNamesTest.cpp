// Every name the file system can hold, chosen in the real open dialog as a user chooses it
// (typed into the name box or clicked in the list, then Return or Open), and then opened by
// the player; special files are refused at once with the media layer's own text.
#include "ModalAnswers.h"
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "core/NativeName.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <ostream>

using testing_support::Fixture;
using testing_support::WaitFor;
using testing_support::WaitForModal;

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

enum class Kind { Media, Fifo, Device, Link, Loop, Absent };
enum class Way {
    Type,         // typed into the name box, then Return
    TypePath,     // the whole path typed, then Return
    PastePath,    // the whole path pasted (too long to type), then Return
    Uri,          // a file:// address of it typed, then Return
    PickAndOpen,  // its row clicked in the list, then the Open button
};

struct NameCase {
    const char* label;
    QByteArray name;  // relative to the case's folder; folders are made as needed
    Kind kind;
    Way way;
    mci::Result open;  // what the player's open answers
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

// A folder name of `length` bytes, and a path of about `total` bytes through such folders.
QByteArray DeepPath(int total) {
    QByteArray path;
    const QByteArray folder = QByteArray(200, 'd') + '/';
    while (path.size() + folder.size() + 40 < total) path += folder;
    return path + QByteArray(total - 40 - path.size(), 'f') + ".wav";
}

std::vector<NameCase> Cases() {
    return {
        {"Space", "with space.wav", Kind::Media, Way::Type, mci::kOk},
        {"Hash", "#1.wav", Kind::Media, Way::Type, mci::kOk},
        {"Percent", "100%25.wav", Kind::Media, Way::Type, mci::kOk},
        {"Question", "what?.wav", Kind::Media, Way::Type, mci::kOk},
        {"Star", "star*.wav", Kind::Media, Way::Type, mci::kOk},
        {"DoubleQuote", "say \"hi\".wav", Kind::Media, Way::Type, mci::kOk},
        {"DoubleQuotePath", "say \"hi\".wav", Kind::Media, Way::TypePath, mci::kOk},
        {"SingleQuote", "it's.wav", Kind::Media, Way::Type, mci::kOk},
        {"LeadingDash", "-v.wav", Kind::Media, Way::Type, mci::kOk},
        {"Newline", "new\nline.wav", Kind::Media, Way::PickAndOpen, mci::kOk},
        {"Polish", "\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9b.wav", Kind::Media, Way::Type,
         mci::kOk},
        {"NotUtf8",
         "latin2 \xb3"
         "ad.wav",
         Kind::Media, Way::PickAndOpen, mci::kOk},
        {"Name255", QByteArray(251, 'n') + ".wav", Kind::Media, Way::PastePath, mci::kOk},
        {"Name256", QByteArray(252, 'n') + ".wav", Kind::Absent, Way::PastePath,
         mci::kErrFileNotFound},
        {"Path4000", DeepPath(4000), Kind::Media, Way::PastePath, mci::kOk},
        {"OneLetterFolder", "a/tone.wav", Kind::Media, Way::Type, mci::kOk},
        {"OneLetterFolderPath", "a/tone.wav", Kind::Media, Way::TypePath, mci::kOk},
        {"OneLetterFolders", "x/y/z.wav", Kind::Media, Way::TypePath, mci::kOk},
        {"AbsentOneLetterFolder", "q/none.wav", Kind::Absent, Way::Type, mci::kErrFileNotFound},
        {"OneLetterName", "a/b", Kind::Media, Way::Type, mci::kOk},
        {"Symlink", "link.wav", Kind::Link, Way::Type, mci::kOk},
        {"SymlinkLoop", "loop.wav", Kind::Loop, Way::Type, mci::kErrFileNotFound},
        // Special files are not listed (Qt lists no system files), but a typed one is taken.
        {"Fifo", "pipe.wav", Kind::Fifo, Way::Type, mci::kErrNotMediaFile},
        {"DeviceNode", "zero.wav", Kind::Device, Way::Type, mci::kErrNotMediaFile},
        {"FileUri", "uri tone #1.wav", Kind::Media, Way::Uri, mci::kOk},
    };
}

class DialogNames : public testing_support::WindowTest<TForm1>,
                    public ::testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->Show();
        ASSERT_TRUE(dir.isValid());
        base = QFile::encodeName(dir.path()) + '/';
    }

    // Makes the case's file; false when this system cannot hold it.
    bool Make(const NameCase& c) {
        const QByteArray path = base + c.name;
        const qsizetype slash = c.name.lastIndexOf('/');
        if (slash >= 0 && !MakeFolders(base + c.name.left(slash))) return false;
        switch (c.kind) {
            case Kind::Media:  // copied under a plain name, renamed by its bytes
                return QFile::copy(QString::fromStdString(Fixture("tone.wav")),
                                   dir.filePath("copy")) &&
                       ::rename(base + "copy", path) == 0;
            case Kind::Fifo:
                return ::mkfifo(path, 0644) == 0;
            case Kind::Device:  // a node of its own where allowed, else the system's
                return ::mknod(path, S_IFCHR | 0644, makedev(1, 5)) == 0 ||
                       ::symlink("/dev/zero", path) == 0;
            case Kind::Link:
                return QFile::copy(QString::fromStdString(Fixture("tone.wav")),
                                   dir.filePath("target.wav")) &&
                       ::symlink("target.wav", path) == 0;
            case Kind::Loop:
                return ::symlink(c.name, path) == 0;
            case Kind::Absent:
                return true;
        }
        return false;
    }

    static bool MakeFolders(const QByteArray& path) {
        for (qsizetype i = 1; i <= path.size(); ++i)
            if (i == path.size() || path[i] == '/')
                if (::mkdir(path.left(i), 0755) != 0 && errno != EEXIST) return false;
        return true;
    }

    // Qt cannot remove what it cannot name, so the case's own names go by their bytes.
    void TearDown() override {
        for (const QByteArray& name : {GetParam().name, QByteArray("copy")}) ::unlink(base + name);
        WindowTest::TearDown();
    }

    QTemporaryDir dir;
    QByteArray base;
};

struct Answered {
    bool closed = false;     // the dialog closed on Return or Open
    bool openable = false;   // the Open button was enabled when it was to be pressed
    bool listed = false;     // a row to click was there
    bool boxLooked = false;  // the error box, if any, was looked for
    QString boxText;         // and what it said
};

// Closes the error box the open shows, if it shows one; queued once the dialog has gone.
void AnswerBox(Answered& answered) {
    QTimer::singleShot(0, [&answered] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answered.boxText = box->text();
            box->button(QMessageBox::Ok)->click();
        }
        answered.boxLooked = true;
    });
}

QListView* ListOf(QFileDialog* dialog) {
    return dialog->findChild<QListView*>(QStringLiteral("listView"));
}

QPushButton* OpenButton(QFileDialog* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// The row of the list whose text is `shown`, once the folder has been read.
QModelIndex RowNamed(QListView* list, const QString& shown) {
    QModelIndex found;
    WaitFor(
        [&] {
            const QAbstractItemModel* model = list->model();
            for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
                const QModelIndex i = model->index(r, 0, list->rootIndex());
                if (i.data().toString() == shown) found = i;
            }
            return found.isValid();
        },
        3000);
    return found;
}

// Types `text` key by key; letters beyond ASCII come as a keyboard layout sends them, a key
// with its text.
void Type(QWidget* edit, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(edit, char(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), {});
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), {});
        }
    }
}

// Answers the next open dialog in the case's way, then closes it if it stayed open.
void Answer(const NameCase& c, const QByteArray& base, Answered& answered) {
    QTimer::singleShot(0, [c, base, &answered] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString path = NativeNameText(base + c.name);
        dialog->activateWindow();
        if (c.way == Way::PickAndOpen) {
            QListView* list = ListOf(dialog);
            const QModelIndex row = RowNamed(list, QString::fromUtf8(c.name));  // as it reads
            answered.listed = row.isValid();
            if (row.isValid()) {
                list->scrollTo(row);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(row).center());
            }
            QPushButton* open = OpenButton(dialog);
            WaitFor([open] { return open->isEnabled(); }, 1000);
            answered.openable = open->isEnabled();
            QTest::mouseClick(open, Qt::LeftButton);
        } else {
            edit->setFocus();
            WaitFor([edit] { return edit->hasFocus(); });
            if (c.way == Way::Type) {
                Type(edit, NativeNameText(c.name));
            } else {
                const QString text = c.way == Way::Uri
                                         ? QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded())
                                         : path;
                if (c.way == Way::PastePath) {
                    QApplication::clipboard()->setText(text);
                    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                } else {
                    Type(edit, text);
                }
            }
            WaitFor([dialog] { return OpenButton(dialog)->isEnabled(); }, 1000);
            answered.openable = OpenButton(dialog)->isEnabled();
            QTest::keyClick(edit, Qt::Key_Return);
        }
        answered.closed = WaitFor([dialog] { return !dialog->isVisible(); }, 1000);
        if (!answered.closed) dialog->reject();
        AnswerBox(answered);
    });
}

TEST_P(DialogNames, TheChosenFileReachesThePlayer) {
    const NameCase& c = GetParam();
    ASSERT_TRUE(Make(c)) << "cannot make " << c.label;
    form->OpenDialog1->SetInitialDir(dir.path());
    Answered answered;
    Answer(c, base, answered);
    form->Otworz1->Action()->trigger();  // through the guard, as a menu choice
    ASSERT_TRUE(WaitFor([&answered] { return answered.boxLooked; }));

    if (c.way == Way::PickAndOpen) {
        EXPECT_TRUE(answered.listed) << "not in the list";
    }
    EXPECT_TRUE(answered.openable) << "the Open button was greyed";
    ASSERT_TRUE(answered.closed) << "the dialog did not take the name";
    const QString path = NativeNameText(base + c.name);
    EXPECT_EQ(form->MediaPlayer1->FileName(), path);
    EXPECT_EQ(form->MediaPlayer1->DeviceOpen(), c.open == mci::kOk);
    QString expected;
    mci::GetErrorString(c.open, expected);
    EXPECT_EQ(answered.boxText.left(expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogNames, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
