// A WAV of 4 GiB opened in the real multimedia player, as a user does: the window keeps
// answering while it opens (GStreamer's parser alone spends ten seconds of CPU walking such a
// file, the window frozen meanwhile), and the file opens.
#include "ProcessUsage.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace x11;
using testing_support::Fixture;
using testing_support::WaitFor;

namespace {

// The windows shown now that were not in `before` (x11::NewWindows waits for one).
QStringList WindowsSince(const QStringList& before) {
    QStringList windows = ViewableWindows();
    for (const QString& id : before) windows.removeAll(id);
    return windows;
}

// Opens the File menu from the keyboard and closes it again; the milliseconds until the
// window had answered both, or -1 if it did not within `timeoutMs`.
qint64 MenuRoundTrip(const QStringList& before, int timeoutMs) {
    QElapsedTimer took;
    took.start();
    Keys({"alt+p"});
    if (!WaitFor([&] { return !WindowsSince(before).isEmpty(); }, timeoutMs)) return -1;
    Keys({"Escape"});
    if (!WaitFor([&] { return WindowsSince(before).isEmpty(); }, timeoutMs)) return -1;
    return took.elapsed();
}

}  // namespace

TEST(PlayerLargeWav, TheWindowKeepsAnsweringWhileA4GiBWavOpens) {
    // Well above a menu's round trip through xdotool and xwininfo here (about 0.3 s) and the
    // open itself (0.1 s, a few times that under the sanitizers), far below the parser's walk.
    const int boundMs = testing_support::kSanitized ? 4000 : 2500;
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    const QStringList before = ViewableWindows();
    Keys({"alt+p", "o"});
    const QStringList dialogs = NewDialogs(before);
    ASSERT_FALSE(dialogs.isEmpty()) << "no open-file dialog";
    Tool("xdotool", {"windowfocus", "--sync", dialogs.first()});
    Keys({"ctrl+a"});
    Tool("xdotool", {"type", "--delay", "5", QString::fromStdString(Fixture("4gib.wav"))});

    // From the name's confirmation: the dialog goes, the window answers its menu, and keeps
    // answering it while whatever the open started goes on.
    QElapsedTimer sinceConfirmed;
    sinceConfirmed.start();
    Keys({"Return"});
    if (!WaitFor([&] { return WindowsSince(before).isEmpty(); }, 2000)) Keys({"Return"});
    ASSERT_TRUE(WaitFor([&] { return WindowsSince(before).isEmpty(); }, 20000)) << "dialog stayed";
    Focus(window);
    const qint64 first = MenuRoundTrip(before, 20000);
    qint64 longest = first < 0 ? -1 : sinceConfirmed.elapsed();
    for (int i = 0; i < 4 && longest >= 0; ++i) {
        const qint64 trip = MenuRoundTrip(before, 20000);
        longest = trip < 0 ? -1 : std::max(longest, trip);
    }
    ASSERT_GE(longest, 0) << "the window stopped answering";
    std::printf("longest unanswered: %lld ms\n", static_cast<long long>(longest));
    EXPECT_LT(longest, boundMs) << "the window went " << longest << " ms unanswered";
    // And the file opened: no message box came up instead, and only the main window is left.
    EXPECT_TRUE(WindowsSince(before).isEmpty()) << "a box came up";
    program->kill();
    program->waitForFinished();
}
