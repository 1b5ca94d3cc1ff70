#pragma once
// Where a media player's devices post their end-of-play notifications. The component owns
// it, so the notifications reach the component whether or not its bar exists or shows.
//
// Threading: lives on the GUI thread; the device posts to it, never sends.

#include <QObject>

class TMediaPlayer;

class MediaPlayerNotifyReceiver : public QObject {
public:
    explicit MediaPlayerNotifyReceiver(TMediaPlayer& player) : player_(player) {}

protected:
    bool event(QEvent* event) override;

private:
    TMediaPlayer& player_;
};
