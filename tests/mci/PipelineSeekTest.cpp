// A seek through the pipeline of a file with sound and pictures is made once: sent to each
// sink, the demuxer would seek twice, and the wait, ending at the first seek's preroll, would
// come back while the second still flushed the pictures (on a loaded machine the frame shown
// was then the one before the seek).
#include "GstInit.h"
#include "Pipeline.h"
#include "SinkChoice.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

using mci::GstPtr;
using mci::SinkChoice;

// Counts the flushes that reach a sink.
class FlushCount {
public:
    explicit FlushCount(GstElement* sink) : pad_(gst_element_get_static_pad(sink, "sink")) {
        probe_ = gst_pad_add_probe(pad_.get(), GST_PAD_PROBE_TYPE_EVENT_FLUSH, &FlushCount::Seen,
                                   this, nullptr);
    }
    ~FlushCount() { gst_pad_remove_probe(pad_.get(), probe_); }
    FlushCount(const FlushCount&) = delete;
    FlushCount& operator=(const FlushCount&) = delete;

    int Take() { return count_.exchange(0); }

private:
    static GstPadProbeReturn Seen(GstPad*, GstPadProbeInfo* info, gpointer self) {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_START)
            ++static_cast<FlushCount*>(self)->count_;
        return GST_PAD_PROBE_OK;
    }

    GstPtr<GstPad> pad_;
    gulong probe_ = 0;
    std::atomic<int> count_{0};
};

bool Settled(GstElement* element) {
    return gst_element_get_state(element, nullptr, nullptr, 0) == GST_STATE_CHANGE_SUCCESS;
}

class PipelineSeek : public ::testing::TestWithParam<const char*> {};

TEST_P(PipelineSeek, FlushesEachSinkOnceAndReturnsWithBothPrerolled) {
    ASSERT_TRUE(mci::GstInit::Ensure());
    const std::string path = testing_support::Fixture(GetParam());
    GstPtr<gchar> uri(gst_filename_to_uri(path.c_str(), nullptr));
    ASSERT_TRUE(uri) << path;
    mci::Pipeline::Sinks sinks;
    sinks.audio = SinkChoice::MakeAudio(SinkChoice::Audio::Discard);
    sinks.video = SinkChoice::MakePlaceholder();
    GstElement* audio = sinks.audio.get();  // the pipeline holds both from here on
    GstElement* video = sinks.video.get();
    mci::Pipeline pipeline(uri.get(), std::move(sinks));
    ASSERT_TRUE(pipeline.Valid());
    ASSERT_EQ(pipeline.Start(std::chrono::seconds(10)), mci::Pipeline::Preroll::Ready) << path;
    ASSERT_EQ(pipeline.AudioStreams(), 1) << path;
    ASSERT_EQ(pipeline.VideoStreams(), 1) << path;

    FlushCount audioFlushes(audio);
    FlushCount videoFlushes(video);
    for (const std::int64_t ns : {1'000'000'000LL, 0LL, 1'500'000'000LL, 500'000'000LL}) {
        ASSERT_TRUE(pipeline.Seek(ns)) << ns;
        EXPECT_EQ(audioFlushes.Take(), 1) << "sound sink, seek to " << ns;
        EXPECT_EQ(videoFlushes.Take(), 1) << "video sink, seek to " << ns;
        EXPECT_TRUE(Settled(audio) && Settled(video)) << "seek to " << ns;
        std::int64_t at = -1;
        ASSERT_TRUE(pipeline.Position(at));
        EXPECT_NEAR(double(at), double(ns), 40'000'000.0) << "seek to " << ns;  // a frame
    }
}

INSTANTIATE_TEST_SUITE_P(SoundAndPictures, PipelineSeek,
                         ::testing::Values("video.avi", "video.mp4"), [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

}  // namespace
