#include "BusRelay.h"

#include "HandOver.h"
#include "Log.h"

#include <gst/pbutils/pbutils.h>
#include <gst/video/gstvideosink.h>
#include <gst/video/video-info.h>
#include <gst/video/videooverlay.h>

#include <QCoreApplication>
#include <QSize>
#include <QThread>

namespace mci {

namespace {

class BusQtEvent : public QEvent {
public:
    static QEvent::Type Kind() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    BusQtEvent(BusEvent what, const Posting& posting)
        : QEvent(Kind()), what(what), posting(posting) {}
    const BusEvent what;
    const Posting posting;
};

bool ComesFrom(GstMessage* message, GstElement* element) {
    if (!element || !GST_MESSAGE_SRC(message)) return false;
    GstObject* source = GST_MESSAGE_SRC(message);
    return source == GST_OBJECT(element) || gst_object_has_as_ancestor(source, GST_OBJECT(element));
}

}  // namespace

BusRelay::BusRelay(GstElement* pipeline) : bus_(gst_element_get_bus(pipeline)) {
    gst_bus_set_sync_handler(bus_.get(), &BusRelay::OnSync, this, nullptr);
}

BusRelay::~BusRelay() {
    gst_bus_set_sync_handler(bus_.get(), nullptr, nullptr, nullptr);
}

void BusRelay::WatchSinks(GstElement* audio, GstElement* video) {
    audioSink_ = audio;
    videoSink_ = video;
}

BusFacts BusRelay::Facts() const {
    std::lock_guard lock(mutex_);
    return facts_;
}

bool BusRelay::WaitFor(const std::function<bool(const BusFacts&)>& done,
                       std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        // A preroll waits for the sink, and the sink may be waiting for its window.
        if (!changed_.wait_until(lock, deadline, [&] { return done(facts_) || window_.pending; }))
            return false;
        if (done(facts_)) return true;
        lock.unlock();
        ServeWindow();
        lock.lock();
    }
}

// How long a sink waits for its window before making one of its own: the GUI thread may be
// inside a long command, but one that does not answer is no reason to lose the picture.
constexpr std::chrono::seconds kWindowWait{5};

// Streaming threads (or the caller of a state change) run this. A handler that drops a
// message owns it: one left unreffed holds its source, and through it the whole pipeline.
GstBusSyncReply BusRelay::OnSync(GstBus*, GstMessage* message, gpointer self) noexcept {
    GstPtr<GstMessage> owned(message);
    static_cast<BusRelay*>(self)->Record(message);
    return GST_BUS_DROP;
}

void BusRelay::Record(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE: {
            std::lock_guard lock(mutex_);
            ++facts_.asyncDone;
            qCDebug(lcBus) << "async done" << facts_.asyncDone << "from"
                           << GST_OBJECT_NAME(GST_MESSAGE_SRC(message));
            break;
        }
        case GST_MESSAGE_EOS: {
            {
                std::lock_guard lock(mutex_);
                ++facts_.eos;
            }
            const Posting posting = Capture(message);
            qCDebug(lcBus) << "end of stream, run" << posting.run
                           << (posting.insidePlayAfterSeek ? "inside a play after a seek" : "")
                           << (posting.fromTheSeek ? "from that seek" : "");
            Post(BusEvent::Eos, posting);
            return;
        }
        case GST_MESSAGE_ERROR:
            RecordError(message);
            Post(BusEvent::Error, Capture(message));
            break;
        case GST_MESSAGE_ELEMENT:
            if (gst_is_video_overlay_prepare_window_handle_message(message)) {
                ProvideWindow(videoSink_);
                return;
            }
            if (gst_is_missing_plugin_message(message)) {
                GstPtr<gchar> what(gst_missing_plugin_message_get_description(message));
                std::lock_guard lock(mutex_);
                facts_.missing << QString::fromUtf8(what ? what.get() : "unknown");
            }
            return;
        case GST_MESSAGE_QOS:
            if (lcBus().isDebugEnabled()) LogLateness(message);
            return;
        default:
            return;
    }
    changed_.notify_all();
}

// A sink that drops a late frame, or a decoder that skips one to catch up, says so with its
// running totals: the last line of each element is what a picture lost while it played.
void BusRelay::LogLateness(GstMessage* message) {
    GstFormat format = GST_FORMAT_UNDEFINED;
    guint64 processed = 0, dropped = 0;
    gst_message_parse_qos_stats(message, &format, &processed, &dropped);
    if (format != GST_FORMAT_BUFFERS && format != GST_FORMAT_DEFAULT) return;
    qCDebug(lcBus).nospace() << "late: " << GST_OBJECT_NAME(GST_MESSAGE_SRC(message)) << " dropped "
                             << dropped << " of " << processed + dropped;
}

void BusRelay::Stalled(std::int64_t streamNs) {
    {
        std::lock_guard lock(mutex_);
        facts_.stalledAtNs = streamNs;
    }
    Post(BusEvent::Stalled, Posting{run_});
}

void BusRelay::Resuming(bool inside) {
    resuming_ = inside;
    if (!inside) flushSeqnum_ = GST_SEQNUM_INVALID;
}

// Only the thread that asked for PLAYING posts the repeat, synchronously; an end from a
// streaming thread is the stream's own, whatever number its demuxer gave it (the MIDI parser
// does not pass the seek's on).
Posting BusRelay::Capture(GstMessage* message) const {
    const guint32 flush = flushSeqnum_;
    Posting posting{run_};
    posting.insidePlayAfterSeek =
        resuming_ && flush != GST_SEQNUM_INVALID && QThread::currentThread() == thread();
    posting.fromTheSeek = gst_message_get_seqnum(message) == flush;
    return posting;
}

void BusRelay::RecordError(GstMessage* message) {
    GError* raw = nullptr;
    gchar* rawDebug = nullptr;
    gst_message_parse_error(message, &raw, &rawDebug);
    GstPtr<GError> error(raw);
    GstPtr<gchar> debug(rawDebug);
    // For developers only: users see the result code's text.
    qCDebug(lcBus) << GST_OBJECT_NAME(GST_MESSAGE_SRC(message)) << error->message
                   << (debug ? debug.get() : "");
    std::lock_guard lock(mutex_);
    if (facts_.errors++ > 0) return;
    facts_.firstError = {error->domain, error->code, ComesFrom(message, audioSink_),
                         ComesFrom(message, videoSink_)};
}

namespace {

// The picture's size as the sink shows it. Not every sink fills in the base class's fields
// (the Wayland one keeps its own), but each has its pad's caps by the time it asks.
QSize PictureSize(GstElement* sink) {
    if (GST_VIDEO_SINK_WIDTH(sink) > 0 && GST_VIDEO_SINK_HEIGHT(sink) > 0)
        return {GST_VIDEO_SINK_WIDTH(sink), GST_VIDEO_SINK_HEIGHT(sink)};
    GstPtr<GstPad> pad(gst_element_get_static_pad(sink, "sink"));
    GstPtr<GstCaps> caps(pad ? gst_pad_get_current_caps(pad.get()) : nullptr);
    GstVideoInfo info;
    if (!caps || !gst_video_info_from_caps(&info, caps.get())) return {};
    const int width =
        info.par_d > 0
            ? static_cast<int>(gst_util_uint64_scale_int_round(info.width, info.par_n, info.par_d))
            : info.width;
    return {width, info.height};
}

}  // namespace

// The sink's thread, inside its caps negotiation: the picture's size is known by now. The
// request reaches the bus from the bin around the sink, so the sink is the one we gave.
void BusRelay::ProvideWindow(GstElement* sink) {
    if (!maker_ || !sink || !GST_IS_VIDEO_SINK(sink)) return;
    std::unique_lock lock(mutex_);
    if (window_.refused) return;
    const QSize size = PictureSize(sink);
    window_ = {true, size.width(), size.height(), {}, false};
    changed_.notify_all();
    lock.unlock();
    if (QThread::currentThread() == thread())
        ServeWindow();
    else
        Post(BusEvent::WindowWanted, Posting{run_});  // for when the GUI thread is not in a wait
    lock.lock();
    const bool served = changed_.wait_for(lock, kWindowWait, [&] { return !window_.pending; });
    window_.pending = false;
    const VideoTarget target = served ? window_.target : VideoTarget{};
    lock.unlock();
    if (!target.handle) return;
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(sink), target.handle);
    // A piece of a surface of ours has no size until it is given one.
    if (!target.area.isEmpty()) {
        gst_video_overlay_set_render_rectangle(GST_VIDEO_OVERLAY(sink), target.area.x(),
                                               target.area.y(), target.area.width(),
                                               target.area.height());
    }
    // Exposures of our window come through Qt; the sink's event thread would only poll.
    GObjectClass* type = G_OBJECT_GET_CLASS(sink);
    if (g_object_class_find_property(type, "handle-events"))
        g_object_set(sink, "handle-events", FALSE, nullptr);
    if (g_object_class_find_property(type, "handle-expose"))
        g_object_set(sink, "handle-expose", FALSE, nullptr);
}

void BusRelay::RefuseWindows() {
    std::lock_guard lock(mutex_);
    window_.refused = true;
    window_.pending = false;
    changed_.notify_all();
}

// The GUI thread.
void BusRelay::ServeWindow() {
    std::unique_lock lock(mutex_);
    if (!window_.pending) return;
    const int width = window_.width, height = window_.height;
    lock.unlock();
    const VideoTarget target = maker_(width, height);
    lock.lock();
    if (!window_.pending) return;  // the sink stopped waiting and made its own
    window_.target = target;
    window_.pending = false;
    changed_.notify_all();
}

void BusRelay::Post(BusEvent kind, const Posting& posting) {
    auto* event = new BusQtEvent(kind, posting);
    HandOver(event);
    QCoreApplication::postEvent(this, event);
}

bool BusRelay::event(QEvent* event) {
    if (event->type() != BusQtEvent::Kind()) return QObject::event(event);
    TakeOver(event);
    const auto* bus = static_cast<BusQtEvent*>(event);
    if (bus->what == BusEvent::WindowWanted) {
        ServeWindow();
        return true;
    }
    if (listener_) listener_(bus->what, bus->posting);
    return true;
}

}  // namespace mci
