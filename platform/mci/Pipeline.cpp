#include "Pipeline.h"

#include "FileFeed.h"
#include "Log.h"
#include "PlaybackTuning.h"
#include "SoundFont.h"
#include "StallCheck.h"

#include <gst/video/videooverlay.h>

namespace mci {

namespace {

// playbin's flag bits (GstPlayFlags is not in a public header).
constexpr guint kFlagVideo = 1 << 0;
constexpr guint kFlagAudio = 1 << 1;

// Each kind of wait has a budget of its own: past it the command fails rather than hang the
// window. The worst case measured over the media layer's and the media player's tests on
// every file type the dialog lists (Debian 12, GStreamer 1.22, twelve of them at once on 15
// cores) is in each line's comment; the budget leaves a slow disk and a cold cache room
// above it, and a sequencer's seek, which replays the song up to the point sought, more.
struct Budget {
    const char* name;
    std::chrono::milliseconds limit;
};
constexpr Budget kBudgets[] = {
    {"halt", std::chrono::milliseconds(1000)},          // 3 ms
    {"state change", std::chrono::milliseconds(3000)},  // 77 ms (READY to PAUSED, MIDI)
    {"seek", std::chrono::milliseconds(5000)},          // 32 ms
    {"step", std::chrono::milliseconds(2000)},          // 16 ms
};
// A wait longer than this is told in the log: the window does not answer meanwhile.
constexpr std::chrono::milliseconds kNoticeable{300};

// How late a first play may start before a new stream is made for it (about 15 ms for a WAV,
// more for the synthesiser): below this, making it would cost more than it saves.
constexpr std::chrono::milliseconds kLateStart{20};

// How often a preroll that has not finished looks for a parser that gave up.
constexpr std::chrono::milliseconds kStallSlice{200};

const char* FactoryName(GstElement* element) {
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)) : "";
}

}  // namespace

Pipeline::Pipeline(const std::string& uri, Sinks sinks, std::shared_ptr<const FileFeed> feed)
    : uri_(uri),
      playbin_(AdoptElement(gst_element_factory_make("playbin", nullptr))),
      audioSink_(std::move(sinks.audio)),
      videoSink_(std::move(sinks.video)),
      feed_(std::move(feed)) {
    if (!playbin_) return;
    // Only what the device shows: no subtitles, visualisation, software volume, colour
    // balance or deinterlacing, each an element every buffer would pass through. Audio
    // conversion stays: it passes buffers through untouched when the sink takes them as they
    // are, and decoders' planar output needs it.
    const guint flags = kFlagVideo | kFlagAudio;
    g_object_set(playbin_.get(), "uri", feed_ ? FileFeed::kUri : uri.c_str(), "flags", flags,
                 nullptr);
    if (feed_) {
        g_signal_connect(playbin_.get(), "source-setup", G_CALLBACK(&Pipeline::OnSourceSetup),
                         this);
    }
    if (audioSink_) g_object_set(playbin_.get(), "audio-sink", audioSink_.get(), nullptr);
    if (videoSink_) g_object_set(playbin_.get(), "video-sink", videoSink_.get(), nullptr);
    g_signal_connect(playbin_.get(), "element-setup", G_CALLBACK(&Pipeline::OnElementSetup), this);
    bus_ = std::make_unique<BusRelay>(playbin_.get());
    bus_->WatchSinks(audioSink_.get(), videoSink_.get());
    stallWatch_ = std::make_unique<StallWatch>(
        [bus = bus_.get()](std::int64_t streamNs) { bus->Stalled(streamNs); });
    stallWatch_->Watch(audioSink_.get());
    stallWatch_->Watch(videoSink_.get());
    if (videoSink_ && sinks.videoOutput) {
        GstPtr<gchar> path(g_filename_from_uri(uri.c_str(), nullptr, nullptr));
        GstPtr<gchar> name(path ? g_filename_display_basename(path.get()) : nullptr);
        GstElement* sink = videoSink_.get();
        output_ = sinks.videoOutput.make(QString::fromUtf8(name ? name.get() : ""), [sink] {
            gst_video_overlay_expose(GST_VIDEO_OVERLAY(sink));
        });
    }
    if (output_) {
        bus_->SetWindowMaker(
            [this](int width, int height) { return MakeVideoWindow(width, height); });
    }
}

Pipeline::~Pipeline() {
    Shutdown();
}

void Pipeline::Shutdown() {
    if (!playbin_) return;
    bus_->RefuseWindows();
    gst_element_set_state(playbin_.get(), GST_STATE_NULL);
    g_signal_handlers_disconnect_by_data(playbin_.get(), this);
    stallWatch_.reset();
    bus_.reset();
    playbin_.reset();
    // Only now: the sink may draw into the window until it has left PAUSED.
    output_.reset();
}

// On the GUI thread, while the sink waits for it.
VideoTarget Pipeline::MakeVideoWindow(int width, int height) {
    if (width <= 0 || height <= 0 || !output_) return {};
    return output_->Show(QSize(width, height));
}

// playbin hands the volume to the sink that has one, soft volume being off (see the flags);
// a sink with none (the silent fallback) keeps the file's level.
void Pipeline::SetVolume(double linear) {
    if (playbin_) g_object_set(playbin_.get(), "volume", linear, nullptr);
}

void Pipeline::ShowVideoWindow() {
    if (output_) output_->Reshow();
}

// Streaming threads call this while the decoding chain is built.
void Pipeline::OnElementSetup(GstElement*, GstElement* element, gpointer self) noexcept {
    const std::string name = FactoryName(element);
    auto* pipeline = static_cast<Pipeline*>(self);
    if (name == "midiparse" || name == "fluiddec") pipeline->midi_ = true;
    if (name == "mpegpsdemux") pipeline->programStream_ = true;
    if (name == "mpegaudioparse") pipeline->mpegAudio_ = true;
    if (name == "adpcmdec" || name.rfind("avdec_adpcm", 0) == 0) pipeline->blockCoded_ = true;
    if (name == "wavparse" && pipeline->wavLengthNs_)
        g_object_set(element, "ignore-length", TRUE, nullptr);
    // Named explicitly: left alone, the synthesiser loads whichever soundfont it finds first,
    // which may be a far larger one.
    if (name == "fluiddec") {
        const std::string soundFont = SoundFont::Find();
        if (!soundFont.empty()) g_object_set(element, "soundfont", soundFont.c_str(), nullptr);
        // Set before the audio chain is built, which happens once the synthesiser's pad
        // appears.
        if (GstPtr<GstElement> gather = PlaybackTuning::MidiGathering())
            g_object_set(pipeline->playbin_.get(), "audio-filter", gather.get(), nullptr);
    }
    PlaybackTuning::Configure(name, element);
}

// On the thread that takes the pipeline up from READY, every time it does.
void Pipeline::OnSourceSetup(GstElement*, GstElement* source, gpointer self) noexcept {
    FileFeed::Setup(static_cast<Pipeline*>(self)->feed_, source);
}

Pipeline::Preroll Pipeline::Start(std::chrono::milliseconds timeout) {
    const int before = bus_->Facts().asyncDone;
    if (gst_element_set_state(playbin_.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        // The error message, if any, is already recorded.
        bus_->WaitFor([](const BusFacts& f) { return f.errors > 0; },
                      std::chrono::milliseconds(100));
        return Preroll::Failed;
    }
    // In slices, so that a parser whose error decodebin swallowed is noticed (StallCheck.h).
    const auto prerolled = [before](const BusFacts& f) {
        return f.asyncDone > before || f.errors > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!bus_->WaitFor(prerolled, kStallSlice)) {
        if (ParserGaveUp(playbin_.get())) {
            // Its own error may yet arrive; if so it names the fault better.
            bus_->WaitFor(prerolled, kStallSlice);
            return Preroll::Failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) return Preroll::TimedOut;
    }
    prerolledAt_ = std::chrono::steady_clock::now();
    return bus_->Facts().errors > 0 ? Preroll::Failed : Preroll::Ready;
}

bool Pipeline::StartsLate() const {
    return prerolledAt_ && std::chrono::steady_clock::now() - *prerolledAt_ > kLateStart;
}

bool Pipeline::SetState(GstState state, bool wait) {
    GstState current = GST_STATE_VOID_PENDING;
    gst_element_get_state(playbin_.get(), &current, nullptr, 0);
    if (state == GST_STATE_PLAYING) prerolledAt_.reset();
    if (state == GST_STATE_PAUSED && current <= GST_STATE_READY)
        prerolledAt_ = std::chrono::steady_clock::now();
    const BusFacts before = bus_->Facts();
    const bool playing = state == GST_STATE_PLAYING;
    if (playing) bus_->Resuming(true);
    const GstStateChangeReturn change = gst_element_set_state(playbin_.get(), state);
    // From READY the stream starts afresh: no end of an earlier one is left to repeat.
    if (playing || state <= GST_STATE_READY) bus_->Resuming(false);
    if (change == GST_STATE_CHANGE_FAILURE) return false;
    if (!wait) return true;
    // An asynchronous change is over when its ASYNC_DONE has reached the bus, not merely when
    // the state reads settled: the message can trail the state by a moment, and a step or
    // seek sent in between would take that late message for its own and return too soon.
    const Wait kind =
        state == GST_STATE_PAUSED && current == GST_STATE_PLAYING ? Wait::Halt : Wait::StateChange;
    if (change == GST_STATE_CHANGE_ASYNC) return WaitAsyncDone(before, kind);
    const auto started = std::chrono::steady_clock::now();
    const auto timeout =
        std::chrono::duration_cast<std::chrono::nanoseconds>(kBudgets[int(kind)].limit).count();
    const GstStateChangeReturn result =
        gst_element_get_state(playbin_.get(), nullptr, nullptr, timeout);
    Report(kind, std::chrono::steady_clock::now() - started, result != GST_STATE_CHANGE_ASYNC);
    return result != GST_STATE_CHANGE_FAILURE;
}

bool Pipeline::WaitAsyncDone(const BusFacts& before, Wait kind) {
    const auto started = std::chrono::steady_clock::now();
    bool failed = false;
    const bool settled = bus_->WaitFor(
        [&](const BusFacts& f) {
            failed = f.errors > before.errors;
            return f.asyncDone > before.asyncDone || failed;
        },
        kBudgets[int(kind)].limit);
    Report(kind, std::chrono::steady_clock::now() - started, settled && !failed);
    return settled && !failed;
}

// One line per wait in the trace; a long one is told in the log whatever the trace's level,
// and one that ran out leaves the pipeline's graph where GST_DEBUG_DUMP_DOT_DIR points.
void Pipeline::Report(Wait kind, std::chrono::steady_clock::duration took, bool settled) const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took);
    const char* name = kBudgets[int(kind)].name;
    if (!settled && ms >= kBudgets[int(kind)].limit) {
        qCWarning(lcState) << "the" << name << "ran out of its" << kBudgets[int(kind)].limit.count()
                           << "ms on" << uri_.c_str();
        GST_DEBUG_BIN_TO_DOT_FILE_WITH_TS(GST_BIN(playbin_.get()), GST_DEBUG_GRAPH_SHOW_ALL,
                                          "tulvex-timeout");
    } else if (ms > kNoticeable) {
        qCWarning(lcState) << "the" << name << "took" << ms.count() << "ms on" << uri_.c_str();
    } else {
        qCDebug(lcState) << name << ms.count() << "ms" << (settled ? "" : "(failed)");
    }
}

bool Pipeline::Seek(std::int64_t ns, Landing landing) {
    const BusFacts before = bus_->Facts();
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH |
                                    (landing == Landing::Exact
                                         ? GST_SEEK_FLAG_ACCURATE
                                         : GST_SEEK_FLAG_KEY_UNIT | GST_SEEK_FLAG_SNAP_BEFORE));
    GstEvent* seek = gst_event_new_seek(1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, ns,
                                        GST_SEEK_TYPE_NONE, 0);
    bus_->Flushed(gst_event_get_seqnum(seek));
    if (!gst_element_send_event(playbin_.get(), seek)) return false;
    return WaitAsyncDone(before, Wait::Seek);
}

bool Pipeline::Step(std::uint32_t frames) {
    if (frames == 0) return true;
    const BusFacts before = bus_->Facts();
    // With audio there are two step-done messages (video, then audio by the same time);
    // the state settles only at ASYNC_DONE.
    GstEvent* step = gst_event_new_step(GST_FORMAT_BUFFERS, frames, 1.0, TRUE, FALSE);
    if (!gst_element_send_event(playbin_.get(), step)) return false;
    return WaitAsyncDone(before, Wait::Step);
}

int Pipeline::VideoStreams() const {
    gint n = 0;
    g_object_get(playbin_.get(), "n-video", &n, nullptr);
    return n;
}

int Pipeline::AudioStreams() const {
    gint n = 0;
    g_object_get(playbin_.get(), "n-audio", &n, nullptr);
    return n;
}

GstPtr<GstPad> Pipeline::VideoPad() const {
    GstPad* pad = nullptr;
    g_signal_emit_by_name(playbin_.get(), "get-video-pad", 0, &pad);
    return GstPtr<GstPad>(pad);
}

bool Pipeline::FrameRate(int& numerator, int& denominator) const {
    GstPtr<GstPad> pad = VideoPad();
    if (!pad) return false;
    GstPtr<GstCaps> caps(gst_pad_get_current_caps(pad.get()));
    if (!caps || gst_caps_is_empty(caps.get())) return false;
    const GstStructure* s = gst_caps_get_structure(caps.get(), 0);
    if (!gst_structure_get_fraction(s, "framerate", &numerator, &denominator)) return false;
    return numerator > 0 && denominator > 0;
}

QString Pipeline::Title() const {
    for (const char* signal : {"get-audio-tags", "get-video-tags"}) {
        GstTagList* list = nullptr;
        g_signal_emit_by_name(playbin_.get(), signal, 0, &list);
        const GstPtr<GstTagList> tags(list);
        gchar* text = nullptr;
        if (!tags || !gst_tag_list_get_string(tags.get(), GST_TAG_TITLE, &text)) continue;
        const GstPtr<gchar> title(text);
        const QString trimmed = QString::fromUtf8(title.get()).trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return {};
}

bool Pipeline::VideoDuration(std::int64_t& ns) const {
    GstPtr<GstPad> pad = VideoPad();
    gint64 value = -1;
    if (pad && gst_pad_peer_query_duration(pad.get(), GST_FORMAT_TIME, &value) && value > 0) {
        ns = value;
        return true;
    }
    return Duration(ns);
}

bool Pipeline::Duration(std::int64_t& ns) const {
    gint64 value = -1;
    if (!gst_element_query_duration(playbin_.get(), GST_FORMAT_TIME, &value) || value < 0)
        return false;
    ns = value;
    return true;
}

bool Pipeline::Position(std::int64_t& ns) const {
    // The video sink knows the frame on screen; the pipeline would answer the later of the
    // audio and video clocks.
    GstElement* source = VideoStreams() > 0 && videoSink_ ? videoSink_.get() : playbin_.get();
    gint64 value = -1;
    if (!gst_element_query_position(source, GST_FORMAT_TIME, &value) || value < 0) return false;
    ns = value;
    return true;
}

}  // namespace mci
