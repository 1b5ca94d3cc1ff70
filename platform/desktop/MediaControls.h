#pragma once
// The desktop's media controls (media keys, the sound menu, a panel's player applet): the
// program's playback published on the session bus as an MPRIS 2 player,
// org.mpris.MediaPlayer2.<program> (with ".instance<pid>" when that name is taken).
//
// Where no session bus exists nothing is published and nothing is said. The connection is
// made once the event loop runs, so start-up waits for no bus. A request from the bus
// answers at once and runs its command from the event loop afterwards: a command that ends
// in an error box holds no caller waiting.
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
    // the bus. A command whose control the state shows disabled does nothing.
    using Command = std::function<void()> MediaCommands::*;
    const MediaIdentity& Identity() const { return identity_; }
    MediaState Current() const;
    void Request(Command command);

private:
    void Publish();
    void SignalChanges();

    MediaIdentity identity_;
    MediaCommands commands_;
    MediaState published_;
    QElapsedTimer publishedAt_;
    MprisPlayer* player_ = nullptr;  // owned by the bus object, a child of this
    QString busName_;
    bool signalDue_ = false;
};
