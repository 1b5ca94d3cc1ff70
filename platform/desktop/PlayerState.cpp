#include "PlayerState.h"

#include <QFileInfo>

namespace {

std::int64_t Microseconds(const TMediaPlayer& player, std::uint64_t units) {
    switch (player.TimeFormat()) {
        case mci::TimeFormat::Milliseconds:
            return std::int64_t(units) * 1000;
        case mci::TimeFormat::Frames: {
            const double fps = player.Capabilities().FramesPerSecond;
            return fps > 0 ? std::int64_t(double(units) * 1e6 / fps) : 0;
        }
        case mci::TimeFormat::Tmsf:
            break;
    }
    return 0;
}

MediaState::Status StatusOf(mci::Mode mode) {
    switch (mode) {
        case mci::Mode::Playing:
            return MediaState::Status::Playing;
        case mci::Mode::Paused:
            return MediaState::Status::Paused;
        default:
            return MediaState::Status::Stopped;
    }
}

}  // namespace

MediaState PlayerState(const TMediaPlayer& player) {
    MediaState state;
    if (!player.DeviceOpen()) return state;
    state.status = StatusOf(player.Mode());
    state.path = player.FileName();
    state.track = player.DeviceID();
    state.title = player.Title().isEmpty() ? QFileInfo(state.path).fileName() : player.Title();
    state.lengthUs = player.LengthKnown() ? Microseconds(player, player.Length()) : -1;
    state.positionUs = Microseconds(player, player.Position());
    const auto press = [&](TMPBtnType button) {
        return player.CanPress(button, TMediaPlayer::PressSource::Mouse);
    };
    state.canPlay = press(btPlay);
    state.canPause = press(btPause);
    state.canGoNext = press(btNext);
    state.canGoPrevious = press(btPrev);
    return state;
}
