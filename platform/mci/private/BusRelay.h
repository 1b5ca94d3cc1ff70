#pragma once

#include "EndOfStream.h"
#include "GstPtr.h"
#include "mci/Mci.h"

#include <QEvent>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace mci {

enum class BusEvent { Eos, Error, WindowWanted, Stalled };

// Makes a window of `width` x `height` for a video sink on the GUI thread and says where the
// sink is to draw; a handle of 0 lets the sink make its own.
using WindowMaker = std::function<VideoTarget(int width, int height)>;

// The first error the pipeline reported, reduced to what decides the user's message.
struct BusError {
    GQuark domain = 0;
    int code = 0;
    bool fromAudioSink = false;
    bool fromVideoSink = false;
};

// What the bus has said so far; counters only grow, so a waiter compares with a snapshot.
struct BusFacts {
    int asyncDone = 0;
    int eos = 0;
    int errors = 0;
    BusError firstError;
    QStringList missing;            // descriptions of plug-ins the file needs and we lack
    std::int64_t stalledAtNs = -1;  // stream time where the last stand-still was noticed
};

// Carries a pipeline's bus messages out of GStreamer's threads. A sync handler records the
// facts that blocking commands wait for (under a mutex, waking them at once) and posts the
// ones the device must react to (end of stream, error) as Qt events to this object, which
// lives on the GUI thread; so nothing polls and any Qt event dispatcher works. Messages are
// dropped after that: no queue grows on the bus.
//
// Destroy only after the pipeline is in NULL, when no streaming thread can post any more.
class BusRelay : public QObject {
public:
    // Runs on the GUI thread, with what the bus knew when the event was posted.
    using Listener = std::function<void(BusEvent, const Posting&)>;

    explicit BusRelay(GstElement* pipeline);
    ~BusRelay() override;

    void SetListener(Listener listener) { listener_ = std::move(listener); }
    // Errors from these (or their children) are told apart: no sound or no display.
    void WatchSinks(GstElement* audio, GstElement* video);
    // A video sink asks for its window in a streaming thread while it negotiates; only the
    // GUI thread can make one, so the sink waits (bounded) until a wait here or the event
    // loop has run `maker`. Set before the pipeline starts.
    void SetWindowMaker(WindowMaker maker) { maker_ = std::move(maker); }
    // From now on a sink that asks is told at once to make its own: called before a state
    // change that waits for the streaming threads, which may be the ones asking.
    void RefuseWindows();

    BusFacts Facts() const;
    // Blocks the calling thread until `done` holds or `timeout` passes; returns `done`.
    // Makes a window a video sink asks for meanwhile.
    bool WaitFor(const std::function<bool(const BusFacts&)>& done,
                 std::chrono::milliseconds timeout);

    // Starts a new run (EndOfStream.h): what the pipeline posts from now on carries the
    // returned number, and whatever was posted before carries an older one. Taken only when
    // the pipeline is halted or in READY, so nothing of the run before is still on its way.
    std::uint64_t NewRun() { return ++run_; }
    // A flushing seek with this sequence number was sent; until the end of the next PLAYING
    // request, an end posted from inside that request is told apart by it.
    void Flushed(guint32 seekSeqnum) { flushSeqnum_ = seekSeqnum; }
    void Resuming(bool inside);
    // The process stood still while playing (StallWatch.h); any thread.
    void Stalled(std::int64_t streamNs);

protected:
    bool event(QEvent* event) override;

private:
    static GstBusSyncReply OnSync(GstBus* bus, GstMessage* message, gpointer self) noexcept;
    void Record(GstMessage* message);
    void RecordError(GstMessage* message);
    static void LogLateness(GstMessage* message);
    Posting Capture(GstMessage* message) const;
    void Post(BusEvent kind, const Posting& posting);
    void ProvideWindow(GstElement* sink);
    void ServeWindow();

    GstPtr<GstBus> bus_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    BusFacts facts_;
    // The window a sink waits for; guarded by `mutex_`, signalled on `changed_`.
    struct WindowRequest {
        bool pending = false;
        int width = 0;
        int height = 0;
        VideoTarget target;
        bool refused = false;
    } window_;
    WindowMaker maker_;
    std::atomic<GstElement*> audioSink_{nullptr};
    std::atomic<GstElement*> videoSink_{nullptr};
    std::atomic<std::uint64_t> run_{0};
    std::atomic<guint32> flushSeqnum_{GST_SEQNUM_INVALID};  // none since the last PLAYING
    std::atomic<bool> resuming_{false};
    Listener listener_;
};

}  // namespace mci
