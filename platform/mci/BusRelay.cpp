#include "BusRelay.h"

#include <gst/pbutils/pbutils.h>

#include <QCoreApplication>
#include <QLoggingCategory>

namespace mci {

Q_LOGGING_CATEGORY(lcBus, "tulvex.mci.bus")

namespace {

class BusQtEvent : public QEvent {
public:
    static QEvent::Type Kind() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    BusQtEvent(BusEvent what, std::uint64_t epoch) : QEvent(Kind()), what(what), epoch(epoch) {}
    const BusEvent what;
    const std::uint64_t epoch;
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
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return done(facts_); });
}

// Streaming threads (or the caller of a state change) run this.
GstBusSyncReply BusRelay::OnSync(GstBus*, GstMessage* message, gpointer self) {
    static_cast<BusRelay*>(self)->Record(message);
    return GST_BUS_DROP;
}

void BusRelay::Record(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE: {
            std::lock_guard lock(mutex_);
            ++facts_.asyncDone;
            break;
        }
        case GST_MESSAGE_EOS: {
            std::lock_guard lock(mutex_);
            ++facts_.eos;
            Post(BusEvent::Eos);
            break;
        }
        case GST_MESSAGE_ERROR:
            RecordError(message);
            Post(BusEvent::Error);
            break;
        case GST_MESSAGE_ELEMENT:
            if (gst_is_missing_plugin_message(message)) {
                GstPtr<gchar> what(gst_missing_plugin_message_get_description(message));
                std::lock_guard lock(mutex_);
                facts_.missing << QString::fromUtf8(what ? what.get() : "unknown");
            }
            return;
        default:
            return;
    }
    changed_.notify_all();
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

void BusRelay::Post(BusEvent kind) {
    QCoreApplication::postEvent(this, new BusQtEvent(kind, epoch_));
}

bool BusRelay::event(QEvent* event) {
    if (event->type() != BusQtEvent::Kind()) return QObject::event(event);
    const auto* bus = static_cast<BusQtEvent*>(event);
    if (listener_) listener_(bus->what, bus->epoch);
    return true;
}

}  // namespace mci
