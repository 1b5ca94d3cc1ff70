// The layer in a process whose address space is limited (mci_memory_child): an open the
// limit leaves no room for is refused with the out-of-memory text and leaves nothing open,
// never a crash; with room, the bounded process opens the same file again and again and
// plays it to its end, where the libraries' own reservations left it no room at all.
#include "ProcessUsage.h"
#include "WaitFor.h"
#include "mci/Mci.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

using testing_support::Fixture;
using testing_support::kSanitized;

namespace {

struct LimitCase {
    const char* name;
    const char* fixture;
    int headroomMb;        // above what the child holds as its main begins
    int repeat;            // opens and closes before the one that plays
    const char* expected;  // the child's last line, from its start
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// 60 MB is less than any open needs and more than the refusal does; 200 MB is enough for
// sound but not for a video; 500 MB is enough for any open once the process is bounded,
// where one WAV alone reserved 1.1 GB before.
const LimitCase kCases[] = {
    {"TightWav", "tone.wav", 60, 0, "open 292 There is not enough memory"},
    {"TightMidi", "song.mid", 60, 0, "open 292 There is not enough memory"},
    {"VideoBeyondSound", "silent.avi", 200, 0, "open 292 There is not enough memory"},
    // MP3s behind their tags are sound, whatever the tags' size: a title, a cover picture
    // longer than the first bytes the layer reads.
    {"TaggedMp3AsSound", "rising.mp3", 200, 5, "end 0"},
    {"CoveredMp3AsSound", "picture.mp3", 200, 0, "end 0"},
    // Two hundred opens in a row: each sound stream maps the sound server's pool (64 MB) as it
    // connects, and a closed one lets go of it on the client's own thread, a little later
    // under load, so a few can be mapped at once.
    {"AmpleWav", "tone.wav", 800, 200, "end 0"},
    {"AmpleMp3", "rising.mp3", 500, 20, "end 0"},
    {"AmpleMidi", "song.mid", 500, 20, "end 0"},
    {"AmpleVideo", "silent.avi", 500, 5, "end 0"},
};

class MemoryLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MemoryLimit, AnOpenEndsInItsResultNeverACrash) {
    // The sanitizer's shadow memory takes terabytes of address space before main.
    if (kSanitized) GTEST_SKIP() << "an address space limit cannot hold a sanitized process";
    const LimitCase& c = GetParam();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(MEMORY_CHILD),
                {QString::number(c.headroomMb), QString::number(c.repeat),
                 QString::fromStdString(Fixture(c.fixture))});
    ASSERT_TRUE(child.waitForFinished(120000)) << "still running";
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit)
        << "ended by a signal; it wrote: " << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.section('\n', -1).startsWith(QString::fromLatin1(c.expected)))
        << out.toStdString();
}

// A plug-in the registry has not seen yet, where the child looks for plug-ins: unlimited, the
// child would bring the registry up to date; limited, it must leave the registry as it was,
// or the plug-ins that cannot be mapped under the limit would be marked broken in it for
// good.
TEST(MemoryLimitRegistry, AStartUnderALimitLeavesTheRegistryAsItWas) {
    if (kSanitized) GTEST_SKIP() << "an address space limit cannot hold a sanitized process";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto run = [&](int headroomMb, const QString& pluginPath) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GST_REGISTRY", dir.filePath("registry.bin"));
        env.remove("GST_REGISTRY_UPDATE");
        if (!pluginPath.isEmpty()) env.insert("GST_PLUGIN_PATH", pluginPath);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(MEMORY_CHILD), {QString::number(headroomMb), "0",
                                                   QString::fromStdString(Fixture("tone.wav"))});
        EXPECT_TRUE(child.waitForFinished(120000));
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    };
    ASSERT_EQ(run(100000, {}), "end 0");
    QFile registry(dir.filePath("registry.bin"));
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    const QByteArray before = registry.readAll();
    registry.close();

    ASSERT_TRUE(QDir(dir.path()).mkdir("plugins"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(WAV_PLUGIN), dir.filePath("plugins/libcopy.so")));
    EXPECT_EQ(run(250, dir.filePath("plugins")), "end 0");
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(registry.readAll() == before) << "the registry was rewritten under the limit";
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryLimit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
