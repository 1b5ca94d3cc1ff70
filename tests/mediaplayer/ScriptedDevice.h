#pragma once
// A media device that plays by script: it keeps a mode and a position, answers status
// requests from its script, fails the requests the test names, and logs every request.
// Used where the real devices cannot do it (tracks, a close that fails).

#include "mci/Mci.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct DeviceScript {
    mci::Capabilities caps{true, false, false, false, mci::DeviceType::WaveAudio};
    mci::TimeFormat format = mci::TimeFormat::Milliseconds;
    mci::Mode mode = mci::Mode::Stopped;
    std::uint64_t position = 0;
    std::uint64_t length = 1000;
    std::vector<std::uint64_t> trackStarts;       // TMSF starts of tracks 1..n
    std::map<std::string, mci::Result> failures;  // request name -> its answer
    std::vector<std::string> log;
    QObject* notifyReceiver = nullptr;
    // Runs as each request is logged; it may throw, as an error raised while a device works.
    std::function<void(const std::string& request)> onRequest;
};

class ScriptedDevice : public mci::Device {
public:
    ScriptedDevice(std::shared_ptr<DeviceScript> script, std::uint32_t id)
        : script_(std::move(script)), id_(id) {}

    std::uint32_t Id() const override { return id_; }
    mci::Result Close() override;
    mci::Result Play(QObject* notifyReceiver) override;
    mci::Result Pause() override;
    mci::Result Resume(QObject* notifyReceiver) override;
    mci::Result Stop() override;
    mci::Result SeekToStart() override;
    mci::Result SeekToEnd() override;
    mci::Result Seek(std::uint64_t position) override;
    mci::Result Step(std::uint32_t frames, bool reverse) override;
    mci::Result GetMode(mci::Mode& mode) override;
    mci::Result GetPosition(std::uint64_t& position) override;
    mci::Result GetLength(std::uint64_t& length) override;
    mci::Result GetNumberOfTracks(std::uint32_t& tracks) override;
    mci::Result GetTimeFormat(mci::TimeFormat& format) override;
    mci::Result GetTrackStart(std::uint32_t track, std::uint64_t& position) override;
    mci::Result GetCapabilities(mci::Capabilities& caps) override;

private:
    // Logs the request and returns its scripted failure, or 0.
    mci::Result Request(const std::string& what);
    mci::Result Halt(std::uint64_t position);

    std::shared_ptr<DeviceScript> script_;
    std::uint32_t id_;
};
