#pragma once

#include "PendingNotify.h"
#include "Pipeline.h"
#include "mci/Mci.h"

#include <QTimer>

#include <cstdint>
#include <memory>

namespace mci {

// A device over one prerolled pipeline, kept as one state machine. Its phase is the only
// state there is, and Enter() is the only place that changes it: Enter does the pipeline work
// the change needs and settles the pending notice. "Stopped", "at the end" and "paused" are
// all PAUSED underneath (READY would lose the position); "playing" is PLAYING until the end
// of the stream makes it "at the end". A sound that has sat halted a while gives its stream
// on the sound server back (READY, the position kept by the device) and takes a new one on
// Play, as a first play after the open would anyway. What was found at open (can seek by
// time, how long the file is and how sure that is) is data of the device, not a phase. GUI
// thread only.
class GstDevice final : public Device {
public:
    enum class Phase { Stopped, Paused, Playing, AtEnd, Failed, Closed };
    // How the length was learnt: from the file's headers or by playing to the end (Known),
    // from a share of the file's frames or the parser's guess (Estimated; followed as the
    // play goes on and fixed at the end), or not at all (Unknown: never taken for zero).
    enum class Sureness { Known, Estimated, Unknown };

    explicit GstDevice(std::unique_ptr<Pipeline> pipeline);
    ~GstDevice() override;

    std::uint32_t Id() const override { return id_; }
    Result Close() override;
    Result Play(QObject* notifyReceiver) override;
    Result Pause() override;
    Result Resume(QObject* notifyReceiver) override;
    Result Stop() override;
    Result SeekToStart() override;
    Result SeekToEnd() override;
    Result Seek(std::uint64_t position) override;
    Result Step(std::uint32_t frames, bool reverse) override;

    Result GetMode(Mode& mode) override;
    Result GetPosition(std::uint64_t& position) override;
    Result GetLength(std::uint64_t& length) override;
    Result GetNumberOfTracks(std::uint32_t& tracks) override;
    Result GetTimeFormat(TimeFormat& format) override;
    Result GetTrackStart(std::uint32_t track, std::uint64_t& position) override;
    Result GetCapabilities(Capabilities& caps) override;
    Result GetTitle(QString& title) override;
    Result SetVolume(double linear) override;

    Phase CurrentPhase() const { return phase_; }
    Sureness LengthSureness() const { return sureness_; }

private:
    bool IsVideo() const { return caps_.hasVideo; }
    void MeasureStreams();
    void MeasureAudio();
    void CountFrames();
    Result Usable() const;
    // The one writer of `phase_`. `ending` is what a pending play request ends with when the
    // device leaves Playing or does not enter it.
    void Enter(Phase next, NotifyResult ending = NotifyResult::Aborted);
    bool ReadyToPlayOn();
    bool NearTheEnd(std::uint64_t units) const;
    bool CureFirstPlay();
    // Halted sound only: READY, where no stream is left to wake the process, and back.
    void Release();
    bool TakeBack(std::uint64_t units);
    // The phase a halt leaves the device in: the end stays the end.
    Phase Halted(Phase wanted) const { return phase_ == Phase::AtEnd ? Phase::AtEnd : wanted; }
    Result SeekTo(std::uint64_t units);
    bool ShowLastFrame();
    bool SeekFrame(std::uint64_t frame);
    std::uint64_t CurrentUnits();
    bool SeekNs(std::int64_t ns);
    bool Restart();
    std::uint64_t ToUnits(std::int64_t ns) const;
    std::int64_t ToNs(std::uint64_t units) const;
    void OnBus(BusEvent event, const Posting& posting);
    void ReachedEnd();
    void CatchUp(const Posting& posting);

    const std::uint32_t id_;
    std::unique_ptr<Pipeline> pipeline_;
    PendingNotify notify_;
    Capabilities caps_;
    QString title_;
    int fpsNum_ = 0;  // video only
    int fpsDen_ = 1;
    // Stream time of the first frame: MPEG program streams do not start at zero, and the
    // user's frame 0 is that first frame.
    std::int64_t originNs_ = 0;
    std::int64_t lengthNs_ = 0;  // measured at open: queries can fail after a seek to the end
    std::uint64_t length_ = 0;   // in the time format's units; meaningless while Unknown
    Sureness sureness_ = Sureness::Known;
    // Frames are only reached from the start, which is reached by restarting.
    bool unseekable_ = false;
    Phase phase_ = Phase::Stopped;
    // Where the pipeline last said it was: a query that fails (mid-seek, at a failure)
    // answers that, never the start.
    std::uint64_t lastUnits_ = 0;
    // The pipeline's run in force (EndOfStream.h); bus events from another are stale.
    std::uint64_t run_ = 0;
    // A halted sound's position is `lastUnits_`, read as it halted: the sound sink, holding
    // sound ahead, answers a later one once the decoder's end has reached it.
    bool held_ = false;
    // READY while halted (Release), with `held_`. A one-shot, started by each halt, so
    // nothing runs once the stream is given back.
    bool released_ = false;
    // The sound stream has played since it was made (TakeBack makes one).
    bool streamPlayed_ = false;
    QTimer releaseTimer_;
    // The run the release went down in: what the sinks said then is not a failure.
    std::uint64_t releaseRun_ = UINT64_MAX;
};

}  // namespace mci
