// Every name the file system can hold, chosen in the real open dialog as a user chooses it
// (typed into the name box or clicked in the list, then Return or Open), and then opened by
// the player; special files are refused at once with the media layer's own text.
#include "DialogNaming.h"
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

using testing_support::Answered;
using testing_support::Fixture;
using testing_support::WaitFor;
using testing_support::WaitForModal;
using testing_support::Way;

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

enum class Kind { Media, Fifo, Device, Link, Loop, Absent, AbsentInFolders };
enum class How {
    Type,         // its name typed into the name box, then Return
    TypePath,     // the whole path typed, then Return
    PastePath,    // the whole path pasted (too long to type), then Return
    Uri,          // a file:// address of it typed, then Return
    Address,      // the name is an address to type as it stands
    Pick,         // its row clicked in the list, then the Open button
    DoubleClick,  // its row double-clicked
};

struct NameCase {
    const char* label;
    QByteArray name;  // relative to the case's folder; folders are made as needed
    Kind kind;
    How how;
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
        {"Space", "with space.wav", Kind::Media, How::Type, mci::kOk},
        {"Hash", "#1.wav", Kind::Media, How::Type, mci::kOk},
        {"Percent", "100%25.wav", Kind::Media, How::Type, mci::kOk},
        {"Question", "what?.wav", Kind::Media, How::Type, mci::kOk},
        {"Star", "star*.wav", Kind::Media, How::Type, mci::kOk},
        {"DoubleQuote", "say \"hi\".wav", Kind::Media, How::Type, mci::kOk},
        {"DoubleQuotePath", "say \"hi\".wav", Kind::Media, How::TypePath, mci::kOk},
        {"SingleQuote", "it's.wav", Kind::Media, How::Type, mci::kOk},
        {"LeadingDash", "-v.wav", Kind::Media, How::Type, mci::kOk},
        {"Newline", "new\nline.wav", Kind::Media, How::Pick, mci::kOk},
        {"Polish", "\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9b.wav", Kind::Media, How::Type,
         mci::kOk},
        {"NotUtf8",
         "latin2 \xb3"
         "ad.wav",
         Kind::Media, How::Pick, mci::kOk},
        {"Name255", QByteArray(251, 'n') + ".wav", Kind::Media, How::PastePath, mci::kOk},
        {"Name256", QByteArray(252, 'n') + ".wav", Kind::Absent, How::PastePath,
         mci::kErrFileNotFound},
        {"Path4000", DeepPath(4000), Kind::Media, How::PastePath, mci::kOk},
        {"OneLetterFolder", "a/tone.wav", Kind::Media, How::Type, mci::kOk},
        {"OneLetterFolderPath", "a/tone.wav", Kind::Media, How::TypePath, mci::kOk},
        {"OneLetterFolders", "x/y/z.wav", Kind::Media, How::TypePath, mci::kOk},
        {"AbsentThroughOneLetterFolders", "x/y/none.wav", Kind::AbsentInFolders, How::TypePath,
         mci::kErrFileNotFound},
        {"AbsentOneLetterFolder", "q/none.wav", Kind::Absent, How::Type, mci::kErrFileNotFound},
        {"OneLetterName", "a/b", Kind::Media, How::Type, mci::kOk},
        {"Symlink", "link.wav", Kind::Link, How::Type, mci::kOk},
        {"SymlinkLoop", "loop.wav", Kind::Loop, How::Type, mci::kErrFileNotFound},
        // Special files are not listed (Qt lists no system files), but a typed one is taken.
        {"Fifo", "pipe.wav", Kind::Fifo, How::Type, mci::kErrNotMediaFile},
        {"DeviceNode", "zero.wav", Kind::Device, How::Type, mci::kErrNotMediaFile},
        {"NotUtf8DoubleClick", "cp1250 \xbf\xf3\xb3w.wav", Kind::Media, How::DoubleClick, mci::kOk},
        {"FileUri", "uri tone #1 100%.wav", Kind::Media, How::Uri, mci::kOk},
        {"FileUriNotUtf8",
         "uri \xb3"
         "ad.wav",
         Kind::Media, How::Uri, mci::kOk},
        {"HttpUri", "http://example.com/tone.mp3", Kind::Absent, How::Address,
         mci::kErrNotLocalFile},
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
        if (c.kind == Kind::Absent) return true;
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
            case Kind::AbsentInFolders:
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

// What the user types, pastes, or reads on the row to pick, for the case.
QString TextFor(const NameCase& c, const QByteArray& base) {
    const QByteArray path = base + c.name;
    switch (c.how) {
        case How::Type:
            return NativeNameText(c.name);
        case How::TypePath:
        case How::PastePath:
            return NativeNameText(path);
        case How::Uri:
            return QString::fromLatin1("file://" + path.toPercentEncoding("/"));
        case How::Address:
            return QString::fromUtf8(c.name);
        case How::Pick:
        case How::DoubleClick:
            return QString::fromUtf8(c.name);  // as the row reads
    }
    return {};
}

Way WayFor(How how) {
    switch (how) {
        case How::PastePath:
            return Way::Paste;
        case How::Pick:
            return Way::PickAndOpen;
        case How::DoubleClick:
            return Way::DoubleClick;
        default:
            return Way::Type;
    }
}

TEST_P(DialogNames, TheChosenFileReachesThePlayer) {
    const NameCase& c = GetParam();
    ASSERT_TRUE(Make(c)) << "cannot make " << c.label;
    form->OpenDialog1->SetInitialDir(dir.path());
    Answered answered;
    testing_support::AnswerByName(WayFor(c.how), TextFor(c, base), answered);
    form->Otworz1->Action()->trigger();  // through the guard, as a menu choice
    ASSERT_TRUE(WaitFor([&answered] { return answered.boxLooked; }));

    if (c.how == How::Pick || c.how == How::DoubleClick) {
        EXPECT_TRUE(answered.listed) << "not in the list";
    }
    EXPECT_TRUE(answered.openable) << "the Open button was greyed";
    ASSERT_TRUE(answered.closed) << "the dialog did not take the name";
    const QString path = c.how == How::Address ? TextFor(c, base) : NativeNameText(base + c.name);
    EXPECT_EQ(form->MediaPlayer1->FileName(), path);
    EXPECT_EQ(form->MediaPlayer1->DeviceOpen(), c.open == mci::kOk);
    QString expected;
    mci::GetErrorString(c.open, expected);
    EXPECT_EQ(answered.boxText.left(expected.size()), expected);
}

class DialogFolders : public testing_support::WindowTest<TForm1> {};

// The names Qt leaves out follow the folder shown: gone from the folder the user goes to,
// there again on coming back.
TEST_F(DialogFolders, AFileWhoseNameIsNotUtf8IsListedAgainAfterAVisitElsewhere) {
    form->Show();
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("tone.wav")), dir.filePath("copy")));
    ASSERT_EQ(::rename(base + "copy", base + "odd \xb3.wav"), 0);
    ASSERT_EQ(::mkdir(base + "elsewhere", 0755), 0);
    form->OpenDialog1->SetInitialDir(dir.path());
    bool seenThere = true, seenBack = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        const QString shown = QString::fromUtf8("odd \xb3.wav");
        testing_support::RowNamed(list, shown);
        dialog->setDirectory(dir.filePath("elsewhere"));
        testing_support::PumpFor(200);
        seenThere = testing_support::RowNamed(list, shown).isValid();
        dialog->setDirectory(dir.path());
        seenBack = testing_support::RowNamed(list, shown).isValid();
        dialog->reject();
    });
    EXPECT_FALSE(form->OpenDialog1->Execute());
    EXPECT_FALSE(seenThere);
    EXPECT_TRUE(seenBack);
    ::unlink(base + "odd \xb3.wav");
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogNames, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
