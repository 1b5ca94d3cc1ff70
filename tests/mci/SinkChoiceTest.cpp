// The outputs the layer builds its pipelines on.
#include "GstInit.h"
#include "SinkChoice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using mci::SinkChoice;

// A sound output whose clock may be handed the pipeline, by the output's kind.
struct ClockCase {
    const char* name;
    SinkChoice::Audio audio;
    bool providesClock;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundOutputClock : public ::testing::TestWithParam<ClockCase> {};

// The sound server's clock can jump far ahead as a paused stream resumes, freezing the
// position of a resumed device for good; the pipeline must not run on it.
TEST_P(SoundOutputClock, IsOfferedToThePipelineOnlyWhereItIsTrusted) {
    ASSERT_TRUE(mci::GstInit::Ensure());
    mci::GstPtr<GstElement> sink = SinkChoice::MakeAudio(GetParam().audio);
    if (!sink) GTEST_SKIP() << GetParam().name << " output is not installed";
    gboolean provides = TRUE;
    g_object_get(sink.get(), "provide-clock", &provides, nullptr);
    EXPECT_EQ(bool(provides), GetParam().providesClock) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Outputs, SoundOutputClock,
                         ::testing::Values(ClockCase{"Pulse", SinkChoice::Audio::Pulse, false},
                                           ClockCase{"Alsa", SinkChoice::Audio::Alsa, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
