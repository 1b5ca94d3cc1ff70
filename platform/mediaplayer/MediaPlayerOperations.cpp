// The operations of the buttons. Each Do* sends its requests, records the device's answer
// in error_ and returns the rule of the automatically enabled set that it earned.
#include "MediaPlayer.h"

#include "MediaPlayerNotifyReceiver.h"

void TMediaPlayer::Play() {
    RequireDevice();
    DoPlay();
    StateMayHaveChanged();
}
void TMediaPlayer::Pause() {
    RequireDevice();
    DoPause();
    StateMayHaveChanged();
}
void TMediaPlayer::Stop() {
    RequireDevice();
    DoStop();
    StateMayHaveChanged();
}
void TMediaPlayer::Next() {
    RequireDevice();
    DoNext();
    StateMayHaveChanged();
}
void TMediaPlayer::Previous() {
    RequireDevice();
    DoPrevious();
    StateMayHaveChanged();
}
void TMediaPlayer::Step() {
    RequireDevice();
    DoStep();
    StateMayHaveChanged();
}
void TMediaPlayer::Back() {
    RequireDevice();
    DoBack();
    StateMayHaveChanged();
}
void TMediaPlayer::Rewind() {
    error_ = RequireDevice().SeekToStart();
    StateMayHaveChanged();
}

void TMediaPlayer::Click(TMPBtnType button) {
    if (CanPress(button, PressSource::Mouse)) Press(button, PressSource::Mouse);
}

void TMediaPlayer::Press(TMPBtnType button, PressSource source) {
    RequireDevice();
    const MPEvent rule = Perform(button);
    // A refused request leaves a mouse-pressed bar as it was; the key applies the rule
    // regardless, as long as the operation did not raise.
    if (source == PressSource::Key || (error_ == mci::kOk && device_))
        Apply(rule);
    else
        StateMayHaveChanged();
}

void TMediaPlayer::Notified() {
    mci::Mode mode;
    if (device_ && device_->GetMode(mode) == mci::kOk && mode == mci::Mode::Stopped)
        Apply(MPEvent::NotifiedStopped);
    else
        StateMayHaveChanged();
}

MPEvent TMediaPlayer::Perform(TMPBtnType button) {
    switch (button) {
        case btPlay:
            return DoPlay();
        case btPause:
            return DoPause();
        case btStop:
            return DoStop();
        case btNext:
            return DoNext();
        case btPrev:
            return DoPrevious();
        case btStep:
            return DoStep();
        case btBack:
            return DoBack();
        case btRecord:
        case btEject:
            break;
    }
    return DoUnsupported();
}

mci::Result TMediaPlayer::PlayRequest() {
    RewindIfAtEnd();
    return device_->Play(receiver_.get());
}

void TMediaPlayer::RewindIfAtEnd() {
    if (!autoRewind_) return;
    std::uint64_t position = 0, length = 0;
    if (device_->GetPosition(position) != mci::kOk || device_->GetLength(length) != mci::kOk)
        return;
    // The seek's own answer is not the operation's: the play or step that follows is.
    if (position == length) device_->SeekToStart();
}

MPEvent TMediaPlayer::DoPlay() {
    error_ = PlayRequest();
    return MPEvent::PlayPressed;
}

MPEvent TMediaPlayer::DoPause() {
    mci::Mode mode;
    error_ = device_->GetMode(mode);
    if (error_ != mci::kOk) return MPEvent::PausePressed;
    if (mode == mci::Mode::Playing) {
        error_ = device_->Pause();
    } else if (mode == mci::Mode::Paused) {
        error_ = device_->Resume(receiver_.get());
        if (error_ != mci::kOk) error_ = PlayRequest();
    }
    return MPEvent::PausePressed;
}

MPEvent TMediaPlayer::DoStop() {
    error_ = device_->Stop();
    return MPEvent::StopPressed;
}

MPEvent TMediaPlayer::DoNext() {
    if (IsTrackFormat()) return MoveToTrack(true);
    error_ = device_->SeekToEnd();
    return MPEvent::NextPressed;
}

MPEvent TMediaPlayer::DoPrevious() {
    if (IsTrackFormat()) return MoveToTrack(false);
    error_ = device_->SeekToStart();
    return MPEvent::PrevPressed;
}

MPEvent TMediaPlayer::DoStep() {
    error_ = mci::kOk;
    if (!caps_.HasVideo) return MPEvent::StepPressed;
    RewindIfAtEnd();
    error_ = device_->Step(stepSize_, false);
    return MPEvent::StepPressed;
}

MPEvent TMediaPlayer::DoBack() {
    error_ = mci::kOk;
    if (!caps_.HasVideo) return MPEvent::BackPressed;
    error_ = device_->Step(stepSize_, true);
    return MPEvent::BackPressed;
}

// Recording and ejecting are requests the media layer does not offer.
MPEvent TMediaPlayer::DoUnsupported() {
    error_ = mci::kErrUnsupportedFunction;
    return MPEvent::NoChange;
}
