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
    state.volume = player.Volume();
    if (!player.DeviceOpen()) return state;
    state.status = StatusOf(player.Mode());
    state.path = player.FileName();
    state.track = player.DeviceID();
    state.title = player.Title().isEmpty() ? QFileInfo(state.path).fileName() : player.Title();
    state.lengthUs = player.LengthKnown() ? Microseconds(player, player.Length()) : -1;
    state.positionUs = Microseconds(player, player.Position());
    // Play and Pause say what the player could do if asked, which is what the desktop offers
    // its keys by: the button is on the bar and the device can play, whichever of the two
    // is enabled this instant. A press the bar refuses now still does nothing (Click).
    const bool plays = player.Capabilities().CanPlay;
    const auto onBar = [&](TMPBtnType button) {
        return player.CanPress(button, TMediaPlayer::PressSource::Key);
    };
    state.canPlay = plays && onBar(btPlay);
    state.canPause = plays && onBar(btPause);
    // Next and Previous move only where the bar would move now.
    const auto press = [&](TMPBtnType button) {
        return player.CanPress(button, TMediaPlayer::PressSource::Mouse);
    };
    state.canGoNext = press(btNext);
    state.canGoPrevious = press(btPrev);
    return state;
}
