// The programs as the Debian package installs them, unpacked into a scratch root: each starts
// from there, maps its window and finds its data beside its own folder.
#include "PlayerScreen.h"
#include "SinkListener.h"
#include "TestSink.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

#include <cstdlib>
#include <memory>

using namespace x11;
using testing_support::WaitFor;

namespace {

QString Root() {
    const char* root = std::getenv("TULVEX_PACKAGE_ROOT");
    return QString::fromLocal8Bit(root ? root : "");
}

// Starts ROOT/usr/bin/`name` on the test display in the given locale, from a folder that
// holds nothing of ours, as a desktop's menu starts it.
std::unique_ptr<QProcess> StartInstalled(const QString& name, const QString& lang) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    env.remove("LANGUAGE");
    env.insert("LANG", lang);
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(QDir::tempPath());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(Root() + "/usr/bin/" + name, {});
    process->waitForStarted();
    return process;
}

// The window that appears after `before` was taken; 0 if none does.
unsigned long NewWindow(const QStringList& before) {
    const QStringList windows = NewDialogs(before);
    return windows.isEmpty() ? 0 : windows.first().toULong(nullptr, 16);
}

// Opens a program's open-file dialog with `keys`, checks that it speaks Polish, and confirms
// the sample chime.wav by its bare name: found only if the dialog opened in the samples folder.
void ChooseChimeByName(const QStringList& keys) {
    const QStringList before = ViewableWindows();
    Keys(keys);
    const unsigned long dialog = NewWindow(before);
    ASSERT_NE(dialog, 0u) << "no open-file dialog";
    EXPECT_EQ(WindowTitle(dialog), QString::fromUtf8("Otwórz"));
    Focus(dialog);
    Tool("xdotool", {"type", "--delay", "5", "chime.wav"});
    ASSERT_TRUE(ConfirmName([&] {
        return !ViewableWindows().contains(QString::number(dialog, 16));
    })) << "the dialog stayed: no chime.wav where it opened";
}

class InstalledPrograms : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(Root() + "/usr/bin/TulvexMP").isExecutable())
            << "no unpacked package at '" << Root().toStdString()
            << "' (TULVEX_PACKAGE_ROOT): these cases need the package the package_make test "
               "builds; run them through CTest in the test environment, as in "
               "scripts/test-env.sh ctest --test-dir build -R package_";
    }
};

}  // namespace

// Under a Polish locale the dialog's own texts are Polish; on first use it opens in the
// installed samples' folder, so the bare name of a sample opens it, and it plays.
TEST_F(InstalledPrograms, ThePlayerOpensAnInstalledSampleByNameFromItsDialogAndPlaysIt) {
    auto program = StartInstalled("TulvexMP", "pl_PL.UTF-8");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u) << "the installed player mapped no window";
    Focus(window);
    ChooseChimeByName({"alt+p", "o"});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return PlayLooksEnabled(window); }, 10000))
        << "the sample did not open";

    SinkListener ear(testing_support::TestSinkMonitor(), SinkListener::kSoftest);
    ASSERT_TRUE(WaitFor([&] { return ear.Started(); })) << "cannot listen to the test sink";
    EXPECT_TRUE(PressSpaceOnTheBar(window));
    EXPECT_TRUE(WaitFor([&] { return ear.HeardSound(); }, 5000)) << "the chime was not heard";
    program->kill();
    program->waitForFinished();
}

// The playlist's dialog also opens in the samples' folder: a sample added by its bare name
// and picked from the list is heard.
TEST_F(InstalledPrograms, ThePlaylistPlayerAddsAnInstalledSampleByNameAndPlaysItWhenPicked) {
    auto program = StartInstalled("Zolap", "pl_PL.UTF-8");
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u) << "the installed playlist player mapped no window";
    EXPECT_EQ(WindowTitle(window), "Zolap 0.02");
    EXPECT_TRUE(
        Tool("xprop", {"-id", QString::number(window), "_NET_WM_ICON"}).contains("Icon (32 x 32)"));
    Focus(window);
    ChooseChimeByName({"alt+m", "d"});  // "Dodaj Utwor"
    if (HasFatalFailure()) return;

    SinkListener ear(testing_support::TestSinkMonitor(), SinkListener::kSoftest);
    ASSERT_TRUE(WaitFor([&] { return ear.Started(); })) << "cannot listen to the test sink";
    // The list's first row, at 0, 128 of the client area (241 high, under the menu bar).
    const int menuBar = WindowRect(window).height() - 241;
    Tool("xdotool", {"mousemove", "--window", QString::number(window), "20",
                     QString::number(menuBar + 128 + 6), "click", "1"});
    EXPECT_TRUE(WaitFor([&] { return ear.HeardSound(); }, 5000)) << "the pick was not heard";
    program->kill();
    program->waitForFinished();
}

// The animation clips travel in a module of their own in the data folder; the unpacked
// player plays one from there.
TEST_F(InstalledPrograms, ThePlayerPlaysABuiltInClipFromTheInstalledModule) {
    // A package without the module is a packaging fault, not a case that does not apply.
    ASSERT_TRUE(QFileInfo(Root() + "/usr/share/tulvex/tulvex-shell.rcc").isFile())
        << "the package carries no clip module";
    auto program = StartInstalled("TulvexMP", "en_US.UTF-8");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    // The strip, 272 x 60 at 8, 160 of the client area: a clip brings colours the empty strip
    // does not show.
    auto stripColours = [&] {
        const QString pixels = PlayerPixels(window, 272, 60, 8, 160);
        QSet<QString> colours;
        for (const QString& line : pixels.split('\n'))
            if (const qsizetype hash = line.indexOf('#'); hash >= 0)
                colours.insert(line.mid(hash, 7));
        return colours;
    };
    const QSet<QString> empty = stripColours();
    ASSERT_FALSE(empty.isEmpty()) << "cannot read the screen";
    const QStringList before = ViewableWindows();
    Keys({"alt+a"});
    ASSERT_TRUE(WaitFor([&] { return ViewableWindows().size() > before.size(); }));
    Keys({"k"});  // "Kopiowanie pliku"
    EXPECT_TRUE(WaitFor([&] { return (stripColours() - empty).size() >= 2; }, 5000))
        << "no clip in the strip";
    program->kill();
    program->waitForFinished();
}
