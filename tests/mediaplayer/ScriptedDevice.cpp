#include "ScriptedDevice.h"

mci::Result ScriptedDevice::Request(const std::string& what) {
    script_->log.push_back(what);
    if (script_->onRequest) script_->onRequest(what);
    auto it = script_->failures.find(what);
    return it == script_->failures.end() ? mci::kOk : it->second;
}

mci::Result ScriptedDevice::Halt(std::uint64_t position) {
    script_->position = position;
    script_->mode = mci::Mode::Stopped;
    return mci::kOk;
}

mci::Result ScriptedDevice::Close() {
    return Request("Close");
}

mci::Result ScriptedDevice::Play(QObject* receiver) {
    if (auto r = Request("Play")) return r;
    script_->mode = mci::Mode::Playing;
    script_->notifyReceiver = receiver;
    return mci::kOk;
}

mci::Result ScriptedDevice::Pause() {
    if (auto r = Request("Pause")) return r;
    script_->mode = mci::Mode::Paused;
    return mci::kOk;
}

mci::Result ScriptedDevice::Resume(QObject* receiver) {
    if (auto r = Request("Resume")) return r;
    script_->mode = mci::Mode::Playing;
    script_->notifyReceiver = receiver;
    return mci::kOk;
}

mci::Result ScriptedDevice::Stop() {
    if (auto r = Request("Stop")) return r;
    return Halt(script_->position);
}

mci::Result ScriptedDevice::SeekToStart() {
    if (auto r = Request("SeekToStart")) return r;
    return Halt(0);
}

mci::Result ScriptedDevice::SeekToEnd() {
    if (auto r = Request("SeekToEnd")) return r;
    return Halt(script_->length);
}

mci::Result ScriptedDevice::Seek(std::uint64_t position) {
    if (auto r = Request("Seek " + std::to_string(position))) return r;
    return Halt(position);
}

mci::Result ScriptedDevice::Step(std::uint32_t frames, bool reverse) {
    return Request((reverse ? "Back " : "Step ") + std::to_string(frames));
}

mci::Result ScriptedDevice::GetMode(mci::Mode& mode) {
    mode = script_->mode;
    return mci::kOk;
}

mci::Result ScriptedDevice::GetPosition(std::uint64_t& position) {
    position = script_->position;
    return mci::kOk;
}

mci::Result ScriptedDevice::GetLength(std::uint64_t& length) {
    length = script_->length;
    return mci::kOk;
}

mci::Result ScriptedDevice::GetNumberOfTracks(std::uint32_t& tracks) {
    tracks = std::uint32_t(script_->trackStarts.size());
    return mci::kOk;
}

mci::Result ScriptedDevice::GetTimeFormat(mci::TimeFormat& format) {
    format = script_->format;
    return mci::kOk;
}

mci::Result ScriptedDevice::GetTrackStart(std::uint32_t track, std::uint64_t& position) {
    if (track < 1 || track > script_->trackStarts.size()) return mci::kErrBadParameter;
    position = script_->trackStarts[track - 1];
    return mci::kOk;
}

mci::Result ScriptedDevice::GetCapabilities(mci::Capabilities& caps) {
    caps = script_->caps;
    return mci::kOk;
}
