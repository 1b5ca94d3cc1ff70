#pragma once
// The desktop's media controls (media keys, the sound menu, a panel's player applet): the
// program's playback published on the session bus as an MPRIS 2 player,
// org.mpris.MediaPlayer2.<program> (with ".instance<pid>" when that name is taken).
//
// Where no session bus exists nothing is published and nothing is said. The connection is
// made once the windows are painted and the event loop is idle, so start-up waits for no bus. A
// request from the bus answers at once and runs its command from the event loop afterwards: a
// command that ends in an error box holds no caller waiting.
//
// Playback requests coalesce (Raise and Quit stand apart): at most one waits, and a newer one takes
// its place, so that a burst of media keys costs one open, not one per key, and the bus's property
// reads are answered between commands. The window's own input (a click, a key) cancels the one
// waiting, and a modal box that blocks the window's input refuses the desktop's commands as well.
//
// Threading: GUI thread only. The program tells StateChanged whenever what `state` returns
// may have changed; the controls then signal what did, once the event loop is back, so that
// the steps of one command (a close, an open, a play) go out as one change.

#include "MediaState.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class MprisPlayer;

class MediaControls : public QObject {
public:
    MediaControls(MediaIdentity identity, MediaCommands commands, QObject* parent = nullptr);
    ~MediaControls() override;

    // Soon compares the state with what was last published and signals the differences.
    void StateChanged();

    // The bus name held; empty while nothing is published.
    const QString& BusName() const { return busName_; }

    // For the adaptors: who the program is, its state now, and a command asked for from
    // the bus. A command the state says the player cannot do does nothing; one it can do but
    // not now (Play while playing) is the program's to refuse, as its window would.
    using Command = std::function<void()> MediaCommands::*;
    const MediaIdentity& Identity() const { return identity_; }
    MediaState Current() const;
    void Request(Command command);
    // Runs at once: a level is no command a press could replace, and the desktop reads it
    // back right after setting it.
    void SetVolume(double linear);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PublishWhenIdle();
    void Publish();
    void SignalChanges();
    void Run(Command command);

    MediaIdentity identity_;
    MediaCommands commands_;
    MediaState published_;
    QElapsedTimer publishedAt_;
    MprisPlayer* player_ = nullptr;  // owned by the bus object, a child of this
    QString busName_;
    static constexpr int kLatestPublishMs = 250;
    QMetaObject::Connection idleWatch_;
    bool publishAsked_ = false;
    bool signalDue_ = false;
    Command waiting_ = nullptr;  // the request to run next; null when none waits
};
