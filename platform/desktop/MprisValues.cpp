#include "MprisValues.h"

#include <QDBusObjectPath>
#include <QUrl>

namespace mpris {

QString StatusText(MediaState::Status status) {
    switch (status) {
        case MediaState::Status::Playing:
            return QStringLiteral("Playing");
        case MediaState::Status::Paused:
            return QStringLiteral("Paused");
        case MediaState::Status::Stopped:
            break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap Metadata(const MediaState& state) {
    QVariantMap map;
    if (state.path.isEmpty()) {
        map.insert(QStringLiteral("mpris:trackid"),
                   QVariant::fromValue(QDBusObjectPath(
                       QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"))));
        return map;
    }
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(
                   QDBusObjectPath(QStringLiteral("/org/tulvex/track/%1").arg(state.track))));
    map.insert(QStringLiteral("xesam:title"), state.title);
    // An address, so percent-encoded: the default form would leave spaces and letters
    // outside ASCII bare, which a client that parses it as a URI rejects.
    map.insert(QStringLiteral("xesam:url"),
               QString::fromLatin1(QUrl::fromLocalFile(state.path).toEncoded()));
    // A length not known is left out, as MPRIS allows, rather than sent as 0.
    if (state.lengthUs >= 0) map.insert(QStringLiteral("mpris:length"), qlonglong(state.lengthUs));
    return map;
}

QVariantMap ChangedProperties(const MediaState& before, const MediaState& after) {
    QVariantMap changed;
    if (before.status != after.status)
        changed.insert(QStringLiteral("PlaybackStatus"), StatusText(after.status));
    if (before.path != after.path || before.track != after.track || before.title != after.title ||
        before.lengthUs != after.lengthUs)
        changed.insert(QStringLiteral("Metadata"), Metadata(after));
    const auto flag = [&](const char* name, bool MediaState::*member) {
        if (before.*member != after.*member)
            changed.insert(QString::fromLatin1(name), after.*member);
    };
    flag("CanPlay", &MediaState::canPlay);
    flag("CanPause", &MediaState::canPause);
    flag("CanGoNext", &MediaState::canGoNext);
    flag("CanGoPrevious", &MediaState::canGoPrevious);
    if (before.volume != after.volume) changed.insert(QStringLiteral("Volume"), after.volume);
    return changed;
}

bool Jumped(const MediaState& before, std::int64_t elapsedUs, const MediaState& now) {
    // Half a second: more than a pipeline's start or stop moves, less than any jump a
    // command makes on a file worth seeing a position of.
    constexpr std::int64_t kSlackUs = 500000;
    if (now.path.isEmpty() || now.track != before.track) return false;
    const bool played = before.status == MediaState::Status::Playing;
    const std::int64_t expected = before.positionUs + (played ? elapsedUs : 0);
    const std::int64_t drift = now.positionUs - expected;
    return drift > kSlackUs || drift < -kSlackUs;
}

}  // namespace mpris
