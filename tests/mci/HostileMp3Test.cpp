// MP3 files built to hurt the open, made by tests/fixtures/make-hostile-mp3.sh: stacks of
// tags and a tag of hundreds of megabytes in front of the audio, bit flips in the first
// frames. Each is refused at once with a clear text, or opens and plays to its real end; none
// keeps the caller waiting or holds the file's tags in memory.
#include "NotifyRecorder.h"
#include "ProcessUsage.h"
#include "WaitFor.h"
#include "mci/Mci.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mci_test::NotifyRecorder;
using testing_support::Fixture;
using testing_support::kSanitized;
using testing_support::WaitFor;

// Every fixture is two seconds of tone.mp3 behind whatever was done to it. A sound sink plays
// in real time, so a play that ends much sooner than this played nothing.
constexpr qint64 kToneMs = 2000;
constexpr qint64 kAtLeastPlayedMs = kToneMs * 3 / 4;
// An open that reads past its tags takes a tenth of a second on an idle machine; one that
// reads them, or nests a demuxer for each, takes over ten. The bound holds on a loaded one.
constexpr qint64 kOpenBoundMs = kSanitized ? 6000 : 3000;

enum class Expect { Plays, Refused, Either };

struct Case {
    const char* fixture;
    Expect expect;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.fixture;
}

// The process's peak resident memory (kB) since the last ResetPeak.
long PeakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

class HostileMp3 : public ::testing::TestWithParam<Case> {
protected:
    // Plug-ins, the sound server's connection and the decoder's tables come with the first
    // open; they are no part of what a hostile file costs.
    static void SetUpTestSuite() {
        std::unique_ptr<mci::Device> device;
        mci::OpenElement(QString::fromStdString(Fixture("tone.mp3")), false, device);
        if (device) device->Close();
    }
};

TEST_P(HostileMp3, PlaysToItsEndOrIsRefusedAtOnce) {
    const Case& c = GetParam();
    const QString path = QString::fromStdString(Fixture(c.fixture));
    ASSERT_TRUE(QFile::exists(path)) << c.fixture;
    ResetPeak();
    const long peakBefore = PeakKb();
    std::unique_ptr<mci::Device> device;
    QString text;
    QElapsedTimer open;
    open.start();
    const mci::Result r = mci::OpenElement(path, false, device, &text);
    RecordProperty("open_ms", int(open.elapsed()));
    RecordProperty("peak_growth_kb", int(PeakKb() - peakBefore));
    EXPECT_LT(open.elapsed(), kOpenBoundMs) << text.toStdString();
    // The sanitizers' shadow and quarantine make resident memory say little there, but a
    // copy of a 200 MB tag still shows.
    EXPECT_LT(PeakKb() - peakBefore, 100 * 1024) << "peak resident memory grew (kB)";
    if (r != mci::kOk) {
        EXPECT_NE(c.expect, Expect::Plays) << text.toStdString();
        EXPECT_NE(r, mci::kErrOpenTimeout) << text.toStdString();
        QString known;
        ASSERT_TRUE(mci::GetErrorString(r, known)) << r;
        EXPECT_TRUE(text.startsWith(known)) << text.toStdString();
        return;
    }
    EXPECT_NE(c.expect, Expect::Refused) << "opened a file that must be refused";
    std::uint64_t length = 0;
    const mci::Result lengthResult = device->GetLength(length);
    if (lengthResult == mci::kOk) {
        EXPECT_GT(length, 0u) << "a length of zero ends every play at once";
    } else {
        EXPECT_EQ(lengthResult, mci::kErrLengthUnknown);
    }
    NotifyRecorder receiver;
    QElapsedTimer played;
    played.start();
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return !receiver.results.empty(); }, kToneMs * 5))
        << "the play never ended";
    EXPECT_EQ(receiver.results.front(), mci::NotifyResult::Successful);
    EXPECT_GE(played.elapsed(), kAtLeastPlayedMs) << "the play ended before the sound did";
    EXPECT_EQ(device->Close(), mci::kOk);
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        // Twenty thousand empty tags: far more than any tagger writes.
        {"stacked-tags.mp3", Expect::Refused},
        // A few stacked tags are skipped like one.
        {"few-tags.mp3", Expect::Plays},
        // One picture of 200 MB: played without reading it.
        {"huge-tag.mp3", Expect::Plays},
        // A real cover picture of 1.5 MB, which the demuxer is given as it is.
        {"picture.mp3", Expect::Plays},
        // Bit flips in the first 512 bytes. A Xing header that says zero frames: the length
        // is not zero.
        {"flipped-zero-length.mp3", Expect::Plays},
        // One that says two hours: the play still ends with the sound.
        {"flipped-long-header.mp3", Expect::Plays},
        // No frame whole: nothing a decoder can play.
        {"flipped-no-frames.mp3", Expect::Either},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileMp3, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = info.param.fixture;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

// A file played from past its tags holds a descriptor of its own and a reader for each source
// the pipeline builds (one at open, another on the way to the first play); closing gives both
// back, however often.
TEST(HostileMp3Soak, PlayedPastItsTagsGivesEverythingBack) {
    const QString path = QString::fromStdString(Fixture("few-tags.mp3"));
    const auto use = [&](int i) {
        std::unique_ptr<mci::Device> device;
        ASSERT_EQ(mci::OpenElement(path, false, device), mci::kOk) << "open " << i;
        NotifyRecorder receiver;
        ASSERT_EQ(device->Play(&receiver), mci::kOk) << "play " << i;
        ASSERT_EQ(device->Stop(), mci::kOk) << "stop " << i;
        ASSERT_EQ(device->Close(), mci::kOk) << "close " << i;
    };
    for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(use(i));
    const testing_support::SoakFigures soak = testing_support::Soak(
        testing_support::SoakCount("TULVEX_SOAK_TAGS", 200, 60), "open", [&](int first, int n) {
            for (int i = first; i < first + n; ++i) ASSERT_NO_FATAL_FAILURE(use(i));
        });
    ASSERT_FALSE(HasFatalFailure());
    std::printf("past the tags: %s\n", soak.Figures().c_str());
    EXPECT_TRUE(soak.settled) << soak.Figures();
    EXPECT_LE(soak.end.fds, soak.start.fds);
    EXPECT_LE(soak.end.threads, soak.start.threads);
    // A device kept alive costs half a megabyte a use at the least.
    if (!kSanitized) {
        EXPECT_LE(soak.RssKbPerUse(), 64) << soak.Figures();
    }
}

}  // namespace
