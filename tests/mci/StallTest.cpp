// The whole process stopped (SIGSTOP) while it plays, and continued seconds later: the play
// goes on from where it stood, with sound, instead of skipping what the clock ran past
// meanwhile. The player runs in a child process (mci_stall_child), which this test stops.
#include "ProcessUsage.h"
#include "SinkListener.h"
#include "TestSink.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <signal.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

using testing_support::Fixture;
using testing_support::PumpFor;
using testing_support::WaitFor;

struct StallCase {
    const char* name;
    const char* fixture;
    std::uint64_t perSecond;  // the device's units: milliseconds, or frames of a 25 fps video
};

void PrintTo(const StallCase& c, std::ostream* os) {
    *os << c.name;
}

// Long enough that the sinks see their data seconds late, short enough for a suite.
constexpr int kStoppedMs = 4000;
// How long the continued child may take to be heard and to move on: the sanitizers slow its
// decoding and its start several times over.
constexpr int kAnswerMs = testing_support::kSanitized ? 9000 : 3000;

// The child's report, read as it comes.
class Child {
public:
    explicit Child(const std::string& file) {
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { Read(); });
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(STALL_CHILD), {QString::fromStdString(file)});
    }
    ~Child() {
        process_.kill();
        process_.waitForFinished();
    }
    void Signal(int number) { ::kill(pid_t(process_.processId()), number); }
    std::optional<std::uint64_t> position;
    std::optional<int> end;
    bool openFailed = false;

private:
    void Read() {
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("pos ")) position = line.mid(4).toULongLong();
            if (line.startsWith("end ")) end = line.mid(4).toInt();
            if (line == "open-failed") openFailed = true;
        }
    }
    QProcess process_;
};

class Stall : public ::testing::TestWithParam<StallCase> {};

TEST_P(Stall, PlayGoesOnFromWhereTheProcessStood) {
    const std::string monitor = testing_support::TestSinkMonitor();
    ASSERT_FALSE(monitor.empty());
    const StallCase& c = GetParam();
    SinkListener listener(monitor, SinkListener::kSoftest);
    ASSERT_TRUE(WaitFor([&] { return listener.Started(); }));
    Child child(Fixture(c.fixture));
    const std::uint64_t second = c.perSecond;
    ASSERT_TRUE(WaitFor([&] { return child.position.value_or(0) >= second; }, 15000))
        << (child.openFailed ? "did not open" : "did not play");

    child.Signal(SIGSTOP);
    // Its last words before it stood still may still be in the pipe.
    PumpFor(100);
    const std::uint64_t stoppedAt = *child.position;
    PumpFor(kStoppedMs);
    child.Signal(SIGCONT);
    // What the server held when the child stopped has long been heard.
    listener.Reset();

    // A second and a half later it has played about that much more; skipping would put it
    // the four seconds it stood further on, or at the end.
    PumpFor(1500);
    EXPECT_FALSE(child.end) << "the play ended with " << child.end.value_or(-1);
    const std::uint64_t now = child.position.value_or(0);
    EXPECT_GE(now, stoppedAt);
    EXPECT_LT(now, stoppedAt + 3 * second) << "stood at " << stoppedAt;
    EXPECT_TRUE(WaitFor([&] { return listener.HeardSound(); }, kAnswerMs)) << "no sound after";
    // And it still plays.
    const std::uint64_t later = now;
    EXPECT_TRUE(
        WaitFor([&] { return child.position.value_or(0) > later + second / 2; }, kAnswerMs));
}

INSTANTIATE_TEST_SUITE_P(Files, Stall,
                         ::testing::Values(StallCase{"Mp3", "long.mp3", 1000},
                                           StallCase{"Midi", "long.mid", 1000},
                                           StallCase{"Avi", "long.avi", 25}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
