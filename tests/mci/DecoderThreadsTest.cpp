// How many threads a video decoder is given, read back from the decoder itself once the
// pipeline has prerolled: the choice costs memory and CPU that no timing would show, so a
// change to it is caught here.
#include "GstInit.h"
#include "Pipeline.h"
#include "SinkChoice.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>

namespace {

using mci::GstPtr;
using mci::SinkChoice;

struct ThreadsCase {
    const char* fixture;
    const char* decoder;
    int threads;  // max-threads, at most one a core; 0 would be the library's own choice
};

int AtMostACore(int threads) {
    return std::min<int>(threads, std::max(1u, g_get_num_processors()));
}

void PrintTo(const ThreadsCase& c, std::ostream* os) {
    *os << c.fixture;
}

// The outermost bin `element` is part of: the pipeline.
GstElement* TopOf(GstElement* element) {
    GstElement* top = element;
    while (GstObject* parent = GST_OBJECT_PARENT(top)) top = GST_ELEMENT(parent);
    return top;
}

// max-threads of the element made by `factory` anywhere in the pipeline, if there is one.
std::optional<int> ThreadsOf(GstElement* pipeline, const std::string& factory) {
    std::optional<int> threads;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    bool more = true;
    while (more) {
        switch (gst_iterator_next(it, &item)) {
            case GST_ITERATOR_OK: {
                auto* element = GST_ELEMENT(g_value_get_object(&item));
                GstElementFactory* made = gst_element_get_factory(element);
                if (made && factory == gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(made))) {
                    int n = -1;
                    g_object_get(element, "max-threads", &n, nullptr);
                    threads = n;
                }
                g_value_reset(&item);
                break;
            }
            case GST_ITERATOR_RESYNC:
                gst_iterator_resync(it);
                threads.reset();
                break;
            default:
                more = false;
        }
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return threads;
}

class DecoderThreads : public ::testing::TestWithParam<ThreadsCase> {};

// The pipeline as the layer builds it for a video, on the outputs it would choose here (the
// test display's X sink); the sound, if any, is discarded.
TEST_P(DecoderThreads, FollowThePictureSize) {
    const ThreadsCase& c = GetParam();
    ASSERT_TRUE(mci::GstInit::Ensure());
    const std::string path = testing_support::Fixture(c.fixture);
    GstPtr<gchar> uri(gst_filename_to_uri(path.c_str(), nullptr));
    ASSERT_TRUE(uri) << path;
    mci::Pipeline::Sinks sinks;
    sinks.audio = SinkChoice::MakeAudio(SinkChoice::Audio::Discard);
    sinks.video = SinkChoice::MakeVideo();
    if (!sinks.video) sinks.video = SinkChoice::MakePlaceholder();
    GstElement* sink = sinks.video.get();  // the pipeline holds it from here on
    mci::Pipeline pipeline(uri.get(), std::move(sinks));
    ASSERT_TRUE(pipeline.Valid());
    ASSERT_EQ(pipeline.Start(std::chrono::seconds(10)), mci::Pipeline::Preroll::Ready) << path;
    const std::optional<int> threads = ThreadsOf(TopOf(sink), c.decoder);
    ASSERT_TRUE(threads) << c.decoder << " is not in the pipeline of " << c.fixture;
    EXPECT_EQ(*threads, AtMostACore(c.threads)) << c.fixture;
}

// Sizes up to 1080p in each libav-decoded codec the fixtures hold, where one thread keeps
// up; and the bigger pictures, which get a thread for each 1080p of picture they hold.
INSTANTIATE_TEST_SUITE_P(Sizes, DecoderThreads,
                         ::testing::Values(ThreadsCase{"video.avi", "avdec_mpeg4", 1},
                                           ThreadsCase{"video.mp4", "avdec_h264", 1},
                                           ThreadsCase{"sd.mpg", "avdec_mpeg2video", 1},
                                           ThreadsCase{"hd720.mp4", "avdec_h264", 1},
                                           ThreadsCase{"hd720.avi", "avdec_mpeg4", 1},
                                           ThreadsCase{"hd1080.mp4", "avdec_h264", 1},
                                           ThreadsCase{"hd1080.avi", "avdec_mpeg4", 1},
                                           ThreadsCase{"hd1080.mpg", "avdec_mpeg2video", 1},
                                           ThreadsCase{"hd1440.mp4", "avdec_h264", 2},
                                           ThreadsCase{"hd1440.avi", "avdec_mpeg4", 2},
                                           ThreadsCase{"hd2160.mp4", "avdec_h264", 4},
                                           ThreadsCase{"hd2160.avi", "avdec_mpeg4", 4}),
                         [](const auto& info) {
                             std::string name = info.param.fixture;
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

}  // namespace
