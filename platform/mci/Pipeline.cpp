#include "Pipeline.h"

#include "FileFeed.h"
#include "HandOver.h"
#include "Log.h"
#include "PlaybackTuning.h"
#include "SoundFont.h"
#include "StallCheck.h"

#include <gst/pbutils/missing-plugins.h>
#include <gst/video/videooverlay.h>

#include <vector>

namespace mci {

namespace {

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
      audioSink_(std::move(sinks.audio)),
      videoSink_(std::move(sinks.video)),
      feed_(std::move(feed)) {
    picturesToPlaceholder_ = sinks.soundOnly;
    if (!BuildChain()) {
        root_.reset();
        return;
    }
    bus_ = std::make_unique<BusRelay>(root_.get());
    bus_->WatchSinks(audioSink_.get(), videoSink_.get());
    stallWatch_ = std::make_unique<StallWatch>(
        [bus = bus_.get()](std::int64_t streamNs) { bus->Stalled(streamNs); });
    stallWatch_->Watch(audioSink_.get());
    stallWatch_->Watch(videoSink_.get());
    if (audioSink_) {
        GstPtr<GstPad> pad(gst_element_get_static_pad(audioSink_.get(), "sink"));
        if (pad)
            soundProbe_ = gst_pad_add_probe(pad.get(),
                                            GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                                            GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                                            &Pipeline::OnSoundSinkEvent, this, nullptr);
    }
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
    HandOver(this);
}

// playbin puts a queue, and a thread of its own, in front of each sink: before the sound sink
// one that took a fifth of a playing MP3's CPU, before the video sink one of three decoded
// frames, which the decoder and the converter then keep more of to fill it (1080p MPEG-2:
// 113 MB of peak memory, against 93 without it and 82 for a chain built by hand). decodebin
// puts another after every demuxer, a thread for each stream, even where the file holds one:
// a video alone then cost 10-20% more CPU than a chain built by hand at 640x480 and below,
// a hand-over and a wake-up a frame. Here the parser's thread decodes a stream, converts it
// and hands it to its sink, as in a chain built by hand; only a file with sound and pictures
// gets a queue in front of its decoders (a thread for each stream), which keeps one sink,
// prerolled and waiting, from stopping the demuxer before the other has its first buffer. A
// stream's chain is added once the parser shows every stream: a sink with nothing to play would
// keep the pipeline from ever prerolling.
bool Pipeline::BuildChain() {
    root_ = AdoptElement(gst_pipeline_new(nullptr));
    GstPtr<GstElement> source = AdoptElement(
        feed_ ? gst_element_factory_make("appsrc", nullptr)
              : gst_element_make_from_uri(GST_URI_SRC, uri_.c_str(), nullptr, nullptr));
    GstPtr<GstElement> parser = AdoptElement(gst_element_factory_make("parsebin", nullptr));
    if (!root_ || !source || !parser || !audioSink_) return false;
    gst_bin_add_many(GST_BIN(root_.get()), source.get(), parser.get(), nullptr);
    if (!gst_element_link(source.get(), parser.get())) return false;
    // The source stays for the pipeline's life; an application source seeks to the feed's
    // start each time it starts.
    FileFeed::Setup(feed_, source.get());
    parser_ = parser.get();
    g_signal_connect(parser_, "pad-added", G_CALLBACK(&Pipeline::OnPadAdded), this);
    g_signal_connect(parser_, "pad-removed", G_CALLBACK(&Pipeline::OnPadRemoved), this);
    g_signal_connect(root_.get(), "deep-element-added", G_CALLBACK(&Pipeline::OnDeepElementAdded),
                     this);
    return true;
}

Pipeline::~Pipeline() {
    Shutdown();
}

void Pipeline::Shutdown() {
    if (!root_) return;
    bus_->RefuseWindows();
    gst_element_set_state(root_.get(), GST_STATE_NULL);
    g_signal_handlers_disconnect_by_data(root_.get(), this);
    {
        const std::lock_guard lock(chainMutex_);  // set on the streaming threads, now stopped
        for (GstElement* element : {parser_, sound_.decoder, picture_.decoder})
            if (element) g_signal_handlers_disconnect_by_data(element, this);
    }
    if (GstPtr<GstPad> pad{soundProbe_ ? gst_element_get_static_pad(audioSink_.get(), "sink")
                                       : nullptr})
        gst_pad_remove_probe(pad.get(), soundProbe_);
    stallWatch_.reset();
    bus_.reset();
    root_.reset();
    // Only now: the sink may draw into the window until it has left PAUSED.
    output_.reset();
}

// On the GUI thread, while the sink waits for it.
VideoTarget Pipeline::MakeVideoWindow(int width, int height) {
    if (width <= 0 || height <= 0 || !output_) return {};
    return output_->Show(QSize(width, height));
}

// A sink with no volume of its own (the silent fallback) keeps the file's level.
void Pipeline::SetVolume(double linear) {
    if (root_ && g_object_class_find_property(G_OBJECT_GET_CLASS(audioSink_.get()), "volume"))
        g_object_set(audioSink_.get(), "volume", linear, nullptr);
}

void Pipeline::ShowVideoWindow() {
    if (output_) output_->Reshow();
}

// Streaming threads call this while the decoding chain is built.
void Pipeline::OnDeepElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self) noexcept {
    TakeOver(self);
    static_cast<Pipeline*>(self)->SetUp(element);
}

void Pipeline::SetUp(GstElement* element) {
    const std::string name = FactoryName(element);
    if (name == "midiparse" || name == "fluiddec") midi_ = true;
    if (name == "mpegpsdemux") programStream_ = true;
    if (name == "mpegaudioparse") mpegAudio_ = true;
    if (name == "adpcmdec" || name.rfind("avdec_adpcm", 0) == 0) blockCoded_ = true;
    if (name == "wavparse" && wavLengthNs_) g_object_set(element, "ignore-length", TRUE, nullptr);
    // Named explicitly: left alone, the synthesiser loads whichever soundfont it finds first,
    // which may be a far larger one.
    if (name == "fluiddec") {
        const std::string soundFont = SoundFont::Find();
        if (!soundFont.empty()) g_object_set(element, "soundfont", soundFont.c_str(), nullptr);
    }
    PlaybackTuning::Configure(name, element);
}

namespace {

// What a pad of the decoder carries, kept on the pad: the counts go down by what was counted.
enum class PadKind { Other, Sound, Picture };
GQuark PadKindQuark() {
    static const GQuark quark = g_quark_from_static_string("tulvex-pad-kind");
    return quark;
}

PadKind KindOf(GstPad* pad) {
    GstPtr<GstCaps> caps(gst_pad_get_current_caps(pad));
    if (!caps) caps.reset(gst_pad_query_caps(pad, nullptr));
    if (!caps || gst_caps_is_empty(caps.get())) return PadKind::Other;
    const std::string name = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));
    if (name.rfind("audio/", 0) == 0) return PadKind::Sound;
    if (name.rfind("video/", 0) == 0 || name.rfind("image/", 0) == 0) return PadKind::Picture;
    return PadKind::Other;
}

bool LinkPads(GstPad* pad, GstPad* sink) {
    return sink && !gst_pad_is_linked(sink) && GST_PAD_LINK_SUCCESSFUL(gst_pad_link(pad, sink));
}

bool LinkTo(GstPad* pad, GstElement* element) {
    GstPtr<GstPad> sink(gst_element_get_static_pad(element, "sink"));
    return LinkPads(pad, sink.get());
}

// The queue of a file that plays sound and pictures both, set as decodebin sets the one after
// a demuxer: a few buffers a stream, grown while the other stream has none, up to 8 MB. A
// file whose pictures lag its sound by seconds (a remux that shifted one stream) needs that
// much of the sound held before its picture's parser has the end of its first frame.
GstElement* MakeQueue(GstBin* bin) {
    GstElement* queue = gst_element_factory_make("multiqueue", nullptr);
    if (!queue) return nullptr;
    g_object_set(queue, "max-size-buffers", 5u, "max-size-bytes", 8u << 20, "max-size-time",
                 guint64(0), nullptr);
    gst_bin_add(bin, queue);
    gst_element_sync_state_with_parent(queue);
    return queue;
}

}  // namespace

// On a streaming thread, once the parser knows what a stream holds; again each time the
// pipeline comes up from READY, the parser's pads being made anew. The parser adds all its
// pads before it lets any of them flow, and tells no end of them: which streams play is
// chosen when the first of them flows (Choose), every pad shown by then, and each is linked
// once its caps say what decodes it (LinkStream).
void Pipeline::OnPadAdded(GstElement*, GstPad* pad, gpointer self) noexcept {
    TakeOver(self);
    auto* pipeline = static_cast<Pipeline*>(self);
    const PadKind kind = KindOf(pad);
    g_object_set_qdata(G_OBJECT(pad), PadKindQuark(), GINT_TO_POINTER(int(kind)));
    const std::lock_guard lock(pipeline->chainMutex_);
    if (kind == PadKind::Sound) ++pipeline->soundPads_;
    if (kind == PadKind::Picture) ++pipeline->picturePads_;
    if (kind == PadKind::Other) return;
    pipeline->shownPads_.emplace_back(GST_PAD(gst_object_ref(pad)));
    gst_pad_add_probe(
        pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_DATA_DOWNSTREAM),
        &Pipeline::OnShownFlows, self, nullptr);
}

void Pipeline::OnPadRemoved(GstElement*, GstPad* pad, gpointer self) noexcept {
    TakeOver(self);
    auto* pipeline = static_cast<Pipeline*>(self);
    const auto kind = PadKind(GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(pad), PadKindQuark())));
    if (kind == PadKind::Sound) --pipeline->soundPads_;
    if (kind == PadKind::Picture) --pipeline->picturePads_;
    const std::lock_guard lock(pipeline->chainMutex_);
    std::erase_if(pipeline->shownPads_, [pad](const GstPtr<GstPad>& p) { return p.get() == pad; });
}

GstPadProbeReturn Pipeline::OnShownFlows(GstPad*, GstPadProbeInfo*, gpointer self) noexcept {
    TakeOver(self);
    auto* pipeline = static_cast<Pipeline*>(self);
    const std::lock_guard lock(pipeline->chainMutex_);
    if (!pipeline->shownPads_.empty()) pipeline->LinkShown();
    return GST_PAD_PROBE_REMOVE;
}

// One sound stream is played and one picture shown (or, where the file was thought to hold
// sound alone, counted and sent to the placeholder: the opener then opens it again to show
// it); anything else is left unlinked, which a demuxer allows while one of its streams plays.
void Pipeline::LinkShown() {
    GstPad* sound = nullptr;
    GstPad* picture = nullptr;
    for (const GstPtr<GstPad>& pad : shownPads_) {
        const auto kind =
            PadKind(GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(pad.get()), PadKindQuark())));
        GstPad*& slot = kind == PadKind::Sound ? sound : picture;
        if (slot) {
            qCDebug(lcOpen) << "a further" << (kind == PadKind::Sound ? "sound" : "picture")
                            << "stream is not played";
            continue;
        }
        slot = pad.get();
    }
    bool missing = false;
    GstElement* soundEntry =
        sound ? Decode(sound_, sound, true, &Pipeline::SoundHead, missing) : nullptr;
    GstElement* pictureEntry =
        picture && videoSink_
            ? Decode(picture_, picture, !picturesToPlaceholder_, &Pipeline::PictureHead, missing)
            : nullptr;
    qCDebug(lcOpen) << "plays" << (soundEntry ? FactoryName(soundEntry) : "no sound") << "and"
                    << (pictureEntry ? FactoryName(pictureEntry) : "no picture");
    if (soundEntry && pictureEntry && !queue_) queue_ = MakeQueue(GST_BIN(root_.get()));
    bool linked = soundEntry && LinkPads(sound, Front(sound_, soundEntry).get());
    linked = (pictureEntry && LinkPads(picture, Front(picture_, pictureEntry).get())) || linked;
    shownPads_.clear();
    // Nothing would ever reach a sink, and the open would wait out its time.
    if (!linked && missing)
        GST_ELEMENT_ERROR(parser_, STREAM, CODEC_NOT_FOUND, (nullptr),
                          ("no decoder for any stream of the file"));
}

// Adds `made` and then `sink` to the pipeline, linked in that order, downstream first brought
// to the pipeline's state, so nothing flows into an element not yet ready for it; the first
// element, or null when one is missing or will not link.
GstElement* Pipeline::AddChain(std::vector<GstPtr<GstElement>> made, GstElement* sink) {
    std::vector<GstElement*> chain;
    for (const GstPtr<GstElement>& element : made) {
        if (!element) return nullptr;
        chain.push_back(element.get());
    }
    chain.push_back(sink);
    for (GstElement* element : chain) gst_bin_add(GST_BIN(root_.get()), element);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        if (!gst_element_link(chain[i], chain[i + 1])) return nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        gst_element_sync_state_with_parent(*it);
    return chain.front();
}

namespace {

// Whether an installed decoder takes `caps` (fixed): decodebin would fail the whole file for
// want of one, where a demuxer plays on without the stream.
bool AnyDecoderFor(GstCaps* caps) {
    GList* all =
        gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_MARGINAL);
    GList* able = gst_element_factory_list_filter(all, caps, GST_PAD_SINK, TRUE);
    const bool any = able != nullptr;
    gst_plugin_feature_list_free(able);
    gst_plugin_feature_list_free(all);
    return any;
}

}  // namespace

// Where the stream on `pad` enters its chain: its decoder where it needs one (a decodebin of
// its own, which meets no demuxer and so puts no queue in), or the head `makeHead` makes; null,
// and the decoder reported missing, where no installed decoder takes it. Both are made once
// for the pipeline's life; the decodebin makes its decoder anew each time the pipeline comes
// up from READY (the synthesiser's voices ring on through READY, a new one's do not).
GstElement* Pipeline::Decode(Chain& chain, GstPad* pad, bool decode,
                             GstElement* (Pipeline::*makeHead)(), bool& missing) {
    // A parser may show its stream before it has read what it holds (an MPEG audio parser
    // after an AVI demuxer): the decodebin then chooses once the caps come.
    GstPtr<GstCaps> caps(gst_pad_get_current_caps(pad));
    const std::string name = caps && !gst_caps_is_empty(caps.get())
                                 ? gst_structure_get_name(gst_caps_get_structure(caps.get(), 0))
                                 : "";
    if (!decode || name == "audio/x-raw" || name == "video/x-raw") return (this->*makeHead)();
    if (caps && !AnyDecoderFor(caps.get())) {
        GstPtr<gchar> text(gst_caps_to_string(caps.get()));
        qCDebug(lcOpen) << "no decoder takes" << text.get();
        gst_element_post_message(parser_, gst_missing_decoder_message_new(parser_, caps.get()));
        missing = true;
        return nullptr;
    }
    if (!chain.decoder) {
        GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
        if (!decoder) return nullptr;
        // Failing to decode is an error then, not a stream passed on undecoded.
        g_object_set(decoder, "expose-all-streams", FALSE, nullptr);
        g_signal_connect(decoder, "pad-added", G_CALLBACK(&Pipeline::OnDecodedPad), this);
        gst_bin_add(GST_BIN(root_.get()), decoder);
        chain.decoder = decoder;
    }
    // Now: a sink the pipeline waits for must be there before anything flows.
    if (!(this->*makeHead)()) return nullptr;
    gst_element_sync_state_with_parent(chain.decoder);
    return chain.decoder;
}

// On a streaming thread, once a stream's decodebin has its decoder.
void Pipeline::OnDecodedPad(GstElement* decoder, GstPad* pad, gpointer self) noexcept {
    TakeOver(self);
    auto* pipeline = static_cast<Pipeline*>(self);
    const std::lock_guard lock(pipeline->chainMutex_);
    GstElement* head = decoder == pipeline->sound_.decoder     ? pipeline->soundHead_.load()
                       : decoder == pipeline->picture_.decoder ? pipeline->pictureHead_.load()
                                                               : nullptr;
    if (!head || !LinkTo(pad, head)) qCDebug(lcOpen) << "a decoded stream has nowhere to go";
}

// Where the stream enters its chain: the queue's pad for it, linked on to `entry`, where the
// file plays sound and pictures both; else `entry`'s own.
GstPtr<GstPad> Pipeline::Front(Chain& chain, GstElement* entry) {
    GstPtr<GstPad> in(gst_element_get_static_pad(entry, "sink"));
    if (!queue_) return in;
    if (!chain.queueIn) {
        // The pad's source twin has the same number.
        GstPtr<GstPad> queueIn(gst_element_request_pad_simple(queue_, "sink_%u"));
        GstPtr<gchar> name(queueIn ? gst_pad_get_name(queueIn.get()) : nullptr);
        const std::string outName = name ? "src_" + std::string(name.get() + 5) : "";
        GstPtr<GstPad> out(outName.empty() ? nullptr
                                           : gst_element_get_static_pad(queue_, outName.c_str()));
        if (!out || !LinkPads(out.get(), in.get())) return in;
        chain.queueIn = queueIn.get();  // the queue keeps its request pads
    }
    return GstPtr<GstPad>(GST_PAD(gst_object_ref(chain.queueIn)));
}

// [the synthesiser's gathering] ! conversion ! resampling ! the sound sink.
GstElement* Pipeline::SoundHead() {
    if (!soundHead_) {
        std::vector<GstPtr<GstElement>> made;
        if (midi_)
            if (GstPtr<GstElement> gather = PlaybackTuning::MidiGathering())
                made.push_back(std::move(gather));
        made.push_back(AdoptElement(gst_element_factory_make("audioconvert", nullptr)));
        made.push_back(AdoptElement(gst_element_factory_make("audioresample", nullptr)));
        soundHead_ = AddChain(std::move(made), audioSink_.get());
    }
    return soundHead_;
}

// Conversion ! scaling ! the video sink. The X sink asks for its window's size once it has
// one, and only scaling upstream can answer that; where neither is needed both pass frames
// through untouched. The placeholder takes the stream as it is.
GstElement* Pipeline::PictureHead() {
    if (!pictureHead_) {
        std::vector<GstPtr<GstElement>> made;
        if (!picturesToPlaceholder_) {
            made.push_back(AdoptElement(gst_element_factory_make("videoconvert", nullptr)));
            made.push_back(AdoptElement(gst_element_factory_make("videoscale", nullptr)));
        }
        pictureHead_ = AddChain(std::move(made), videoSink_.get());
    }
    return pictureHead_;
}

Pipeline::Preroll Pipeline::Start(std::chrono::milliseconds timeout) {
    HandOver(this);  // what was set since the build, for the streaming threads about to start
    const int before = bus_->Facts().asyncDone;
    if (gst_element_set_state(root_.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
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
        if (ParserGaveUp(root_.get())) {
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

bool Pipeline::SoundSinkHoldsEnd() const {
    return soundSinkEnd_ && bus_->Facts().eos == endsBeforeSinkEnd_;
}

// Before the sink's own handling, which waits inside the event for its sound to play out
// (and is taken out of that wait by a halt, the end still unheard).
GstPadProbeReturn Pipeline::OnSoundSinkEvent(GstPad*, GstPadProbeInfo* info,
                                             gpointer self) noexcept {
    TakeOver(self);
    const GstEventType type = GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info));
    auto* pipeline = static_cast<Pipeline*>(self);
    if (type == GST_EVENT_EOS) {
        // Until the sink has played the sound out and said so.
        pipeline->endsBeforeSinkEnd_ = pipeline->bus_->Facts().eos;
        pipeline->soundSinkEnd_ = true;
    }
    if (type == GST_EVENT_FLUSH_STOP || type == GST_EVENT_STREAM_START)
        pipeline->soundSinkEnd_ = false;
    return GST_PAD_PROBE_OK;
}

bool Pipeline::SetState(GstState state, bool wait) {
    GstState current = GST_STATE_VOID_PENDING;
    gst_element_get_state(root_.get(), &current, nullptr, 0);
    if (state == GST_STATE_PLAYING) prerolledAt_.reset();
    if (state == GST_STATE_PAUSED && current <= GST_STATE_READY)
        prerolledAt_ = std::chrono::steady_clock::now();
    const BusFacts before = bus_->Facts();
    const bool playing = state == GST_STATE_PLAYING;
    if (playing) bus_->Resuming(true);
    const GstStateChangeReturn change = gst_element_set_state(root_.get(), state);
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
        gst_element_get_state(root_.get(), nullptr, nullptr, timeout);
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
        GST_DEBUG_BIN_TO_DOT_FILE_WITH_TS(GST_BIN(root_.get()), GST_DEBUG_GRAPH_SHOW_ALL,
                                          "tulvex-timeout");
    } else if (ms > kNoticeable) {
        qCWarning(lcState) << "the" << name << "took" << ms.count() << "ms on" << uri_.c_str();
    } else {
        qCDebug(lcState) << name << ms.count() << "ms" << (settled ? "" : "(failed)");
    }
}

// Seeks and steps go to the video sink alone where there is one, as playbin sent them. The
// pipeline would send them to each sink: a step would then move the sound by as many of its
// own buffers, and a seek would reach the demuxer once through each sink, which the AVI one
// takes for two seeks: the wait would end at the first one's preroll while the second still
// flushed the picture.
GstElement* Pipeline::EventTarget() const {
    return pictureHead_ ? videoSink_.get() : root_.get();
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
    if (!gst_element_send_event(EventTarget(), seek)) return false;
    return WaitAsyncDone(before, Wait::Seek);
}

bool Pipeline::Step(std::uint32_t frames) {
    if (frames == 0) return true;
    const BusFacts before = bus_->Facts();
    // The state settles only at ASYNC_DONE.
    GstEvent* step = gst_event_new_step(GST_FORMAT_BUFFERS, frames, 1.0, TRUE, FALSE);
    if (!gst_element_send_event(EventTarget(), step)) return false;
    return WaitAsyncDone(before, Wait::Step);
}

int Pipeline::VideoStreams() const {
    return picturePads_;
}

int Pipeline::AudioStreams() const {
    return soundPads_;
}

// The picture chain's first pad: its caps are the decoded picture's, and its peer is the
// decoder's, which answers for the video stream alone.
GstPtr<GstPad> Pipeline::VideoPad() const {
    GstElement* head = pictureHead_;
    return GstPtr<GstPad>(head ? gst_element_get_static_pad(head, "sink") : nullptr);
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

namespace {

QString TitleIn(const GstTagList* tags) {
    gchar* text = nullptr;
    if (!tags || !gst_tag_list_get_string(tags, GST_TAG_TITLE, &text)) return {};
    const GstPtr<gchar> title(text);
    return QString::fromUtf8(title.get()).trimmed();
}

}  // namespace

// The tags that reached the sound chain, then the picture's; in each the stream's before the
// file's.
QString Pipeline::Title() const {
    for (GstElement* head : {soundHead_.load(), pictureHead_.load()}) {
        GstPtr<GstPad> pad(head ? gst_element_get_static_pad(head, "sink") : nullptr);
        for (guint i = 0; pad; ++i) {
            GstEvent* event = gst_pad_get_sticky_event(pad.get(), GST_EVENT_TAG, i);
            if (!event) break;
            GstTagList* tags = nullptr;
            gst_event_parse_tag(event, &tags);
            const QString title = TitleIn(tags);
            gst_event_unref(event);
            if (!title.isEmpty()) return title;
        }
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
    if (!gst_element_query_duration(root_.get(), GST_FORMAT_TIME, &value) || value < 0)
        return false;
    ns = value;
    return true;
}

bool Pipeline::Position(std::int64_t& ns) const {
    // The video sink knows the frame on screen; the pipeline would answer the later of the
    // audio and video clocks.
    GstElement* source = VideoStreams() > 0 && videoSink_ ? videoSink_.get() : root_.get();
    gint64 value = -1;
    if (!gst_element_query_position(source, GST_FORMAT_TIME, &value) || value < 0) return false;
    ns = value;
    return true;
}

}  // namespace mci
