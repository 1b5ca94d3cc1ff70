// The programs' process tuning as the layer carries it out: the tests' main installs it as
// the programs' start-up does, and GStreamer has it from the first open on.
#include "WaitFor.h"
#include "mci/Mci.h"

#include <gst/gst.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::Fixture;

bool Opens(const char* name) {
    std::unique_ptr<mci::Device> device;
    return mci::OpenElement(QString::fromStdString(Fixture(name)), false, device) == mci::kOk &&
           device->Close() == mci::kOk;
}

TEST(ProcessTuning, TheProgramsMp3DecoderIsPreferredFromTheFirstOpen) {
    ASSERT_TRUE(Opens("tone.mp3"));
    GstElementFactory* factory = gst_element_factory_find("mpg123audiodec");
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(factory)), guint(GST_RANK_PRIMARY));
    gst_object_unref(factory);
}

// Records what a hook was given and what it answered.
struct Seen {
    int calls = 0;
    bool known = false;
    bool unknown = true;
};
Seen seen;

TEST(ProcessTuning, AHookSetOnceGStreamerRunsIsCalledAtOnce) {
    ASSERT_TRUE(Opens("tone.wav"));
    mci::SetProcessTuning([](mci::ProcessTuning& tuning) {
        ++seen.calls;
        // The programs' own choice, so that the process is tuned as before.
        seen.known = tuning.PreferDecoder("mpg123audiodec");
        seen.unknown = tuning.PreferDecoder("no-such-decoder");
    });
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.known);
    EXPECT_FALSE(seen.unknown);
    ASSERT_TRUE(Opens("tone.wav"));
    EXPECT_EQ(seen.calls, 1) << "the hook runs once, not at every open";
}

}  // namespace
