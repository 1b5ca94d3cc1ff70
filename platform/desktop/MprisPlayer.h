#pragma once
// The bus object's org.mpris.MediaPlayer2.Player interface: the program's playback as the
// desktop sees it, and its transport commands. Owned by the bus object.
//
// Seeking is not offered (CanSeek is false): the programs have no control that moves to a
// chosen time, so Seek and SetPosition do nothing, as the interface has them do then. The
// rate is the programs' only one, 1. The volume is the player's own, which the desktop may
// set: a level below 0 is 0, as the interface has it.

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

class MediaControls;

class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)

public:
    MprisPlayer(QObject* object, MediaControls& controls);

    QString PlaybackStatus() const;
    double Rate() const { return 1.0; }
    double Volume() const;
    void SetVolume(double linear);
    QVariantMap Metadata() const;
    qlonglong Position() const;
    bool CanPlay() const;
    bool CanPause() const;
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    bool CanSeek() const { return false; }
    bool CanControl() const { return true; }

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& track, qlonglong position);
    void OpenUri(const QString& uri);

signals:
    // The position moved otherwise than playing moves it; sent by MediaControls.
    void Seeked(qlonglong position);

private:
    MediaControls& controls_;
};
