#pragma once

#include "PendingNotify.h"
#include "Pipeline.h"
#include "mci/Mci.h"

#include <cstdint>
#include <memory>

namespace mci {

// A device over one prerolled pipeline. It keeps the mode it was asked for apart from the
// pipeline's state: "stopped" and "paused" are both PAUSED underneath (READY would lose the
// position), and "playing" is PLAYING until the end of the stream makes it "stopped" at the
// length. GUI thread only.
class GstDevice final : public Device {
public:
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

private:
    bool IsVideo() const { return caps_.hasVideo; }
    void MeasureStreams();
    void CountFrames();
    Result Usable() const;
    Result StartPlaying();
    bool CureFirstPlay();
    void Halt(Mode mode);
    Result SeekTo(std::uint64_t units);
    Result SeekEnd();
    bool ShowLastFrame();
    bool SeekFrame(std::uint64_t frame);
    std::uint64_t CurrentUnits();
    bool SeekNs(std::int64_t ns);
    bool Restart();
    std::uint64_t ToUnits(std::int64_t ns) const;
    std::int64_t ToNs(std::uint64_t units) const;
    void OnBus(BusEvent event, std::uint64_t token);
    void CatchUp(std::uint64_t token);
    void Fail();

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
    std::uint64_t length_ = 0;   // in the time format's units
    Mode mode_ = Mode::Stopped;
    bool atEnd_ = false;
    // The first PLAYING after open starts late by as long as the sound sink sat paused;
    // going through READY just before it avoids that.
    bool firstPlay_ = true;
    bool failed_ = false;
    // Frames are only reached from the start, which is reached by restarting.
    bool unseekable_ = false;
    std::uint64_t failedAt_ = 0;  // the position a failure halted the device at
    // The token of the play request in force; bus events that carry another are stale.
    std::uint64_t playToken_ = 0;
};

}  // namespace mci
