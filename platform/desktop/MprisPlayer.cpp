#include "MprisPlayer.h"

#include "MediaControls.h"
#include "MprisValues.h"

MprisPlayer::MprisPlayer(QObject* object, MediaControls& controls)
    : QDBusAbstractAdaptor(object), controls_(controls) {}

QString MprisPlayer::PlaybackStatus() const {
    return mpris::StatusText(controls_.Current().status);
}

QVariantMap MprisPlayer::Metadata() const {
    return mpris::Metadata(controls_.Current());
}

double MprisPlayer::Volume() const {
    return controls_.Current().volume;
}

void MprisPlayer::SetVolume(double linear) {
    controls_.SetVolume(linear);
}

qlonglong MprisPlayer::Position() const {
    return controls_.Current().positionUs;
}

bool MprisPlayer::CanPlay() const {
    return controls_.Current().canPlay;
}

bool MprisPlayer::CanPause() const {
    return controls_.Current().canPause;
}

bool MprisPlayer::CanGoNext() const {
    return controls_.Current().canGoNext;
}

bool MprisPlayer::CanGoPrevious() const {
    return controls_.Current().canGoPrevious;
}

void MprisPlayer::Play() {
    controls_.Request(&MediaCommands::play);
}

void MprisPlayer::Pause() {
    controls_.Request(&MediaCommands::pause);
}

void MprisPlayer::PlayPause() {
    controls_.Request(&MediaCommands::playPause);
}

void MprisPlayer::Stop() {
    controls_.Request(&MediaCommands::stop);
}

void MprisPlayer::Next() {
    controls_.Request(&MediaCommands::next);
}

void MprisPlayer::Previous() {
    controls_.Request(&MediaCommands::previous);
}

void MprisPlayer::Seek(qlonglong /*offset*/) {}

void MprisPlayer::SetPosition(const QDBusObjectPath& /*track*/, qlonglong /*position*/) {}

void MprisPlayer::OpenUri(const QString& /*uri*/) {}
