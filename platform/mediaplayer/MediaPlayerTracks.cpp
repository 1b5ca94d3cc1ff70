// Next and Previous on a device that reports positions by track (TMSF): they move by
// tracks, and a playing device plays on from the new place.
#include "MediaPlayer.h"

#include "MediaPlayerNotifyReceiver.h"

bool TMediaPlayer::IsTrackFormat() const {
    mci::TimeFormat format;
    return device_->GetTimeFormat(format) == mci::kOk && format == mci::TimeFormat::Tmsf;
}

MPEvent TMediaPlayer::MoveToTrack(bool forward) {
    const MPEvent pressed = forward ? MPEvent::NextPressed : MPEvent::PrevPressed;
    std::uint32_t tracks = 0;
    std::uint64_t position = 0, start = 0;
    if ((error_ = device_->GetNumberOfTracks(tracks)) != mci::kOk) return pressed;
    if ((error_ = device_->GetPosition(position)) != mci::kOk) return pressed;
    std::uint32_t track = mci::TmsfTrack(position);
    if (forward) {
        if (track < tracks) ++track;
    } else {
        if ((error_ = device_->GetTrackStart(track, start)) != mci::kOk) return pressed;
        // At the very start of a track (to the second), Previous means the track before.
        const bool atTrackStart = mci::TmsfMinute(position) == mci::TmsfMinute(start) &&
                                  mci::TmsfSecond(position) == mci::TmsfSecond(start);
        if (atTrackStart && track > 1) --track;
    }
    if ((error_ = device_->GetTrackStart(track, start)) != mci::kOk) return pressed;
    mci::Mode mode;
    if ((error_ = device_->GetMode(mode)) != mci::kOk) return pressed;
    error_ = device_->Seek(start);
    if (mode != mci::Mode::Playing) return pressed;
    if (error_ == mci::kOk) error_ = device_->Play(receiver_.get());
    return MPEvent::PlayPressed;
}
