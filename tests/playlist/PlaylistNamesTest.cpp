// The playlist takes the nastiest names whole: added through the real dialog, listed as the
// full path, and played when picked. The dialog first shows MP3 files only.
#include "DialogNaming.h"
#include "PlaylistFixture.h"
#include "core/NativeName.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using testing_support::Answered;
using testing_support::WaitFor;
using testing_support::Way;

struct Name {
    const char* label;
    QByteArray bytes;
    Way way;
};

void PrintTo(const Name& n, std::ostream* os) {
    *os << n.label;
}

class PlaylistNames : public playlist_test::PlaylistTest,
                      public ::testing::WithParamInterface<Name> {};

TEST_P(PlaylistNames, AreListedAsTheFullPathAndPlayWhenPicked) {
    const Name& n = GetParam();
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + n.bytes;
    ASSERT_TRUE(QFile::copy(QString::fromStdString(testing_support::Fixture("tone.mp3")),
                            dir.filePath("copy")));
    ASSERT_EQ(std::rename(QFile::encodeName(dir.filePath("copy")), path), 0);
    // Qt cannot remove what it cannot name, so the file goes by its bytes, whatever fails.
    const std::unique_ptr<const char, void (*)(const char*)> removal(
        path.constData(), [](const char* name) { std::remove(name); });
    form->OpenDialog1->SetInitialDir(dir.path());

    Answered answered;
    const QString text = n.way == Way::Type ? NativeNameText(n.bytes) : QString::fromUtf8(n.bytes);
    testing_support::AnswerByName(n.way, text, answered);
    Choose(form->DodajDoListy1);
    ASSERT_TRUE(WaitFor([&answered] { return answered.boxLooked; }));
    ASSERT_TRUE(answered.closed);
    ASSERT_EQ(form->ListBox1->Items()->Count(), 1);
    EXPECT_EQ(Entry(0), NativeNameText(path));
    // The row reads as Qt reads such a name, each stray byte as U+FFFD, on one line.
    EXPECT_EQ(List()->model()->index(0, 0).data().toString(),
              QString::fromUtf8(path).replace(u'\n', QChar(0x2424)));

    Pick(0);
    EXPECT_TRUE(PlaysPast(100));
}

INSTANTIATE_TEST_SUITE_P(Names, PlaylistNames,
                         ::testing::Values(Name{"DoubleQuotes", "say \"hi\".mp3", Way::Type},
                                           Name{"NotUtf8",
                                                "latin2 \xb3"
                                                "ad.mp3",
                                                Way::PickAndOpen},
                                           Name{"Newline", "new\nline.mp3", Way::PickAndOpen}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
