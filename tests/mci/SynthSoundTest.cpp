// MIDI as the synthesiser and its soundfont mean it to sound: what the layer plays into the
// test sink, heard in stereo at its monitor, against the same file rendered offline by the
// synthesiser at its own defaults with the same soundfont.
#include "DeviceTestSupport.h"
#include "SinkListener.h"
#include "SoundFont.h"
#include "TestSink.h"
#include "WaitFor.h"

#include <gst/gst.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using mci_test::OpenFixture;
using testing_support::Fixture;
using testing_support::TestSinkMonitor;
using testing_support::WaitFor;

constexpr int kChannels = 2;
constexpr double kRate = SinkListener::kRate;

// `file` through the synthesiser alone, faster than real time, as 16-bit stereo frames at
// the listener's rate, from its first sound on (as the listener keeps them).
std::vector<gint16> Rendered(const std::string& file) {
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* parser = gst_element_factory_make("midiparse", nullptr);
    GstElement* synth = gst_element_factory_make("fluiddec", nullptr);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!pipeline || !source || !parser || !synth || !convert || !filter || !sink) return {};
    g_object_set(source, "location", file.c_str(), nullptr);
    g_object_set(synth, "soundfont", mci::SoundFont::Find().c_str(), nullptr);
    GstCaps* caps =
        gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "channels", G_TYPE_INT,
                            kChannels, "rate", G_TYPE_INT, int(kRate), nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, parser, synth, convert, filter, sink, nullptr);
    std::vector<gint16> samples;
    if (gst_element_link_many(source, parser, synth, convert, filter, sink, nullptr)) {
        GstPad* pad = gst_element_get_static_pad(sink, "sink");
        gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad*, GstPadProbeInfo* info, gpointer into) {
                GstMapInfo map;
                GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
                if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                    const auto* s = reinterpret_cast<const gint16*>(map.data);
                    auto* out = static_cast<std::vector<gint16>*>(into);
                    out->insert(out->end(), s, s + map.size / 2);
                    gst_buffer_unmap(buffer, &map);
                }
                return GST_PAD_PROBE_OK;
            },
            &samples, nullptr);
        gst_object_unref(pad);
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(pipeline);
        GstMessage* end = gst_bus_timed_pop_filtered(
            bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (!end || GST_MESSAGE_TYPE(end) == GST_MESSAGE_ERROR) samples.clear();
        if (end) gst_message_unref(end);
        gst_object_unref(bus);
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    std::size_t first = 0;
    while (first < samples.size() && std::abs(samples[first]) < SinkListener::kSoftest) ++first;
    first -= first % kChannels;
    return {samples.begin() + std::ptrdiff_t(first), samples.end()};
}

double Rms(const std::vector<gint16>& samples, std::size_t count) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0;
}

// The power at `hz` of the frames from `from` seconds for `seconds`, mixed to mono, through a
// Hann window so that the other chord's nearby partials do not leak in.
double PowerAt(const std::vector<gint16>& stereo, double from, double seconds, double hz) {
    const std::size_t begin = std::size_t(from * kRate), count = std::size_t(seconds * kRate);
    const double k = 2 * std::cos(2 * M_PI * hz / kRate);
    double a = 0, b = 0;
    for (std::size_t i = 0; i < count && (begin + i) * kChannels + 1 < stereo.size(); ++i) {
        const std::size_t at = (begin + i) * kChannels;
        const double mono = (double(stereo[at]) + stereo[at + 1]) / 2;
        const double window = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(count));
        const double c = mono * window + k * a - b;
        b = a;
        a = c;
    }
    return a * a + b * b - k * a * b;
}

class MciSynth : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string monitor = TestSinkMonitor();
        ASSERT_FALSE(monitor.empty());
        ASSERT_FALSE(mci::SoundFont::Find().empty()) << "no soundfont installed";
        listener_ = std::make_unique<SinkListener>(monitor, SinkListener::kSoftest, kChannels);
        ASSERT_TRUE(WaitFor([&] { return listener_->Started(); }));
    }

    // The first `ms` of `name` as the layer plays it into the sink.
    std::vector<gint16> Heard(const char* name, int ms) {
        auto device = OpenFixture(name);
        if (!device) return {};
        listener_->Keep(ms);
        listener_->Reset();
        if (device->Play(nullptr) != mci::kOk) return {};
        const std::size_t wanted = std::size_t(ms) * SinkListener::kRate / 1000 * kChannels;
        if (!WaitFor([&] { return listener_->Kept().size() >= wanted; }, ms + 5000)) return {};
        device->Stop();
        return listener_->Kept();
    }

    std::unique_ptr<SinkListener> listener_;
};

// Four seconds of a band: the strings send to the chorus, whose stereo spread is most of
// their sound; with it off the whole is half as loud (6 dB down).
TEST_F(MciSynth, MidiIsAsLoudAsTheSynthesiserMeansIt) {
    constexpr int kMs = 4000;
    const std::vector<gint16> heard = Heard("band.mid", kMs);
    const std::vector<gint16> meant = Rendered(Fixture("band.mid"));
    const std::size_t count = std::size_t(kMs) * SinkListener::kRate / 1000 * kChannels;
    ASSERT_GE(heard.size(), count);
    ASSERT_GE(meant.size(), count);
    const double ratio = Rms(heard, count) / Rms(meant, count);
    EXPECT_GT(ratio, 0.8) << "heard at RMS " << Rms(heard, count) << " against "
                          << Rms(meant, count) << " rendered";
    EXPECT_LT(ratio, 1.25) << "heard at RMS " << Rms(heard, count) << " against "
                           << Rms(meant, count) << " rendered";
}

// The first chord (C major) is released as the second (F sharp major) takes more voices than
// a cap fixed at 64 holds: the first chord's release must ring on under the second as the
// synthesiser rings it with all the voices it may have. Measured at the first chord's own
// pitches, the second's onward against the first while it was held.
TEST_F(MciSynth, AReleasedChordRingsOnUnderTheNextOne) {
    const std::vector<gint16> heard = Heard("tails.mid", 2000);
    const std::vector<gint16> meant = Rendered(Fixture("tails.mid"));
    ASSERT_GE(heard.size(), std::size_t(2 * kRate * kChannels));
    ASSERT_GE(meant.size(), std::size_t(2 * kRate * kChannels));
    const int first[] = {36, 40, 43, 48, 52, 55, 60, 64, 67, 72, 76, 79};
    const auto tail = [&](const std::vector<gint16>& sound) {
        double held = 0, after = 0;
        for (int note : first) {
            const double hz = 440 * std::pow(2.0, (note - 69) / 12.0);
            held += PowerAt(sound, 0.5, 0.45, hz);
            after += PowerAt(sound, 1.05, 0.4, hz);
        }
        return 10 * std::log10(after / held);
    };
    // Rung out, the tail is some 11 dB below the held chord here; cut, some 26 dB.
    EXPECT_GT(tail(heard), tail(meant) - 6)
        << "the first chord's tail " << tail(heard) << " dB, rendered " << tail(meant) << " dB";
}

}  // namespace
