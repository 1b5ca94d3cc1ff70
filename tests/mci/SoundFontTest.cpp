// Which soundfont the synthesiser is given, over folders laid out in a temporary directory:
// the build's choice first, then the well-known names in every data directory, then any
// other soundfont; and which files say their samples are compressed.
#include "SoundFont.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

namespace {

using mci::SoundFont;
using mci::SoundFontPlaces;

struct SearchCase {
    const char* name;
    // Paths under the temporary directory: "a/b" a file, "a/b/" a folder, "a>b" a link to b.
    std::vector<std::string> entries;
    const char* configured;  // under the temporary directory; "" for none
    const char* expected;    // under the temporary directory; "" when nothing is found
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

// The data directories are d1 then d2, as the user's comes before the system's.
const SearchCase kSearches[] = {
    {"ConfiguredComesFirst", {"own.sf2", "d1/sounds/sf3/default-GM.sf3"}, "own.sf2", "own.sf2"},
    {"MissingConfiguredFallsBack",
     {"d1/sounds/sf2/TimGM6mb.sf2"},
     "own.sf2",
     "d1/sounds/sf2/TimGM6mb.sf2"},
    {"NoConfiguredSearchesAlone", {"d2/sounds/sf2/Piano.sf2"}, "", "d2/sounds/sf2/Piano.sf2"},
    {"DefaultLinkBeforeOtherNamesInAnyDirectory",
     {"d1/sounds/sf2/TimGM6mb.sf2", "d2/sounds/sf3/default-GM.sf3"},
     "",
     "d2/sounds/sf3/default-GM.sf3"},
    {"SmallerKnownFontFirst",
     {"d1/sounds/sf2/FluidR3_GM.sf2", "d1/sounds/sf2/TimGM6mb.sf2"},
     "",
     "d1/sounds/sf2/TimGM6mb.sf2"},
    {"KnownNameBeforeAnyOther",
     {"d1/sounds/sf2/Aaa.sf2", "d2/soundfonts/FluidR3_GM.sf2"},
     "",
     "d2/soundfonts/FluidR3_GM.sf2"},
    {"EarlierDataDirectoryFirst",
     {"d2/sounds/sf2/TimGM6mb.sf2", "d1/sounds/sf2/TimGM6mb.sf2"},
     "",
     "d1/sounds/sf2/TimGM6mb.sf2"},
    {"AnyOtherSoundFontByName",
     {"d2/sounds/sf3/Zed.sf3", "d2/sounds/sf3/Bee.sf2", "d2/sounds/sf3/Abc.txt"},
     "",
     "d2/sounds/sf3/Bee.sf2"},
    {"DanglingLinkIsPassedOver",
     {"d1/sounds/sf3/default-GM.sf3>nowhere.sf2", "d1/sounds/sf2/TimGM6mb.sf2"},
     "",
     "d1/sounds/sf2/TimGM6mb.sf2"},
    {"LinkIsFollowed",
     {"fonts/Real.sf2", "d1/sounds/sf3/default-GM.sf3>../../../fonts/Real.sf2"},
     "",
     "d1/sounds/sf3/default-GM.sf3"},
    {"FolderNamedLikeAFontIsNoFont",
     {"d1/sounds/sf2/default-GM.sf2/", "d1/sounds/sf2/Odd.sf2/"},
     "",
     ""},
    {"OtherFilesAreNoFonts", {"d1/sounds/sf2/README.txt", "d1/sf2/TimGM6mb.sf2"}, "", ""},
};

class Searches : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Searches, TheFirstUsableFontInOrder) {
    const SearchCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    for (const std::string& entry : c.entries) {
        const QString text = QString::fromStdString(entry);
        const qsizetype arrow = text.indexOf(u'>');
        const QString path = dir.filePath(arrow < 0 ? text : text.left(arrow));
        if (text.endsWith(u'/')) {
            ASSERT_TRUE(QDir().mkpath(path)) << entry;
            continue;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << entry;
        if (arrow >= 0) {
            ASSERT_TRUE(QFile::link(text.mid(arrow + 1), path)) << entry;
            continue;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << entry;
        file.write("samples");
    }
    const auto under = [&](const char* relative) {
        return *relative ? dir.filePath(QString::fromLatin1(relative)).toStdString()
                         : std::string();
    };
    const SoundFontPlaces places{under(c.configured), {under("d1"), under("d2")}};
    EXPECT_EQ(SoundFont::Search(places), under(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Searches, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

QByteArray SoundFontHead(int major) {
    QByteArray head = QByteArray("RIFF") + QByteArray(4, '\x40') + "sfbkLIST" +
                      QByteArray(4, '\x20') + "INFOifil" + QByteArray::fromHex("04000000");
    head += char(major);
    head += '\0';
    return head + QByteArray::fromHex("0100") + "INAM";
}

struct HeadCase {
    const char* name;
    QByteArray bytes;
    bool compressed;
};

void PrintTo(const HeadCase& c, std::ostream* os) {
    *os << c.name;
}

class Compression : public ::testing::TestWithParam<HeadCase> {};

TEST_P(Compression, IsReadFromTheVersion) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString path = root.filePath(QStringLiteral("font.sf3"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    EXPECT_EQ(SoundFont::HasCompressedSamples(path.toStdString()), GetParam().compressed);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, Compression,
    ::testing::Values(HeadCase{"SoundFont2", SoundFontHead(2), false},
                      HeadCase{"SoundFont3", SoundFontHead(3), true},
                      HeadCase{"Cut", SoundFontHead(3).left(33), false},
                      HeadCase{"OtherRiff", SoundFontHead(3).replace("sfbk", "WAVE"), false},
                      HeadCase{"NotRiff", QByteArray(64, '\x03'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompressedSamples, AreNotSeenInAMissingFile) {
    EXPECT_FALSE(SoundFont::HasCompressedSamples("/nonexistent/font.sf3"));
}

}  // namespace
