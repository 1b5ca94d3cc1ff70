// The door the programs link (mci_door_child, in a folder laid out as an installation's):
// with the media module beside it, the first open loads it and the play's end comes back
// as the door's own notification; without it, the open fails as a missing decoder and
// names what could not be loaded. Before the open no GStreamer library is mapped either way.
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

using testing_support::Fixture;

namespace {

struct DoorCase {
    const char* name;
    bool moduleBeside;
    const char* expected;  // how the child's last line begins
};

void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << c.name;
}

const DoorCase kCases[] = {
    {"ModuleBeside", true, "end 0"},
    {"NoModule", false,
     "open 280 The file cannot be played because the decoder for its format is not "
     "installed. Missing: "},
};

class Door : public ::testing::TestWithParam<DoorCase> {};

TEST_P(Door, LoadsTheModuleOnTheFirstOpenOrSaysWhatIsMissing) {
    const DoorCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/mci_door_child");
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOOR_CHILD), program));
    const QString modules = root.filePath(QStringLiteral(MEDIA_MODULE_DIR));
    if (c.moduleBeside) {
        ASSERT_TRUE(QDir().mkpath(modules));
        const QString module = QStringLiteral(MEDIA_MODULE);
        ASSERT_TRUE(QFile::link(module, modules + u'/' + QFileInfo(module).fileName()));
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QString::fromStdString(Fixture("tone.wav"))});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    const QStringList lines =
        QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("mapped-before 0"));
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(c.expected))) << lines[1].toStdString();
    if (!c.moduleBeside) {
        EXPECT_TRUE(lines[1].contains(QStringLiteral("libtulvex-media.so")))
            << lines[1].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Door, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
