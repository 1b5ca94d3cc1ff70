#pragma once
// The animation control: plays a clip from a resource module, frame by frame at the clip's
// own rate, in a widget of its own.
//
// Threading: GUI thread only. Frames are paced by a timer on the GUI thread that runs only
// while a clip plays; a stopped or finished clip costs nothing. The start and stop notices
// are posted to the GUI thread's event loop, so they arrive after the call that caused them
// has returned, the way window messages would.

#include "Clip.h"
#include "FrameDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class ResourceModule;

class AnimationControl : public QWidget {
public:
    explicit AnimationControl(QWidget* parent = nullptr);
    ~AnimationControl() override;

    // Styles. Centred: frames sit in the middle of the widget, else at its top left.
    // Transparent: the clip's background (the colour of the first frame's top-left pixel)
    // is not drawn, so the parent's colour shows through it.
    void SetCenter(bool on);
    void SetTransparent(bool on);

    // Closes any clip, then opens the "AVI" resource `number` of `module`. False, with
    // nothing open, when there is no module, no such resource, or the clip is malformed
    // anywhere (every frame is decoded once before the open succeeds).
    bool Open(const ResourceModule* module, int number);
    bool OpenData(const QByteArray& file);
    void Close();
    bool IsOpen() const { return clip_ != nullptr; }
    // Why the last open failed.
    const QString& OpenError() const { return openError_; }

    // Plays frames from..to (zero-based; from in the low 16 bits of `frames`, to in the high
    // 16, a `to` of 0xFFFF meaning the last frame) `repeat` times, -1 until stopped. A
    // single frame is shown and playing stops. A request while playing replaces the one
    // before. Returns 1 when accepted, 0 when there is no clip or the request is out of range.
    int Play(int repeat, std::uint32_t frames);
    // Halts on the frame shown.
    void Stop();
    bool Playing() const { return playing_; }

    int FrameCount() const { return clip_ ? clip_->FrameCount() : 0; }
    QSize FrameSize() const { return clip_ ? QSize(clip_->width, clip_->height) : QSize(); }
    int Frame() const { return decoder_ ? decoder_->Current() : -1; }
    // The frame shown, with the clip's background made transparent when that style is on.
    const QImage& Picture() const { return picture_; }
    std::chrono::milliseconds FramePeriod() const;

    std::function<void()> OnStart;
    std::function<void()> OnStop;
    // Called right away whenever a frame is shown, by a request or by playing.
    std::function<void(int frame)> OnFrame;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Tick();
    void Show(int frame);
    void Halt();
    void Notify(const std::function<void()> AnimationControl::*notice);
    void Render();

    std::unique_ptr<Clip> clip_;
    std::unique_ptr<FrameDecoder> decoder_;
    QString openError_;
    QImage picture_;
    std::uint32_t background_ = 0;  // a palette index, or a colour for 24-bit clips
    bool center_ = true;
    bool transparent_ = true;

    QTimer timer_{this};
    bool playing_ = false;
    int from_ = 0, to_ = 0, remaining_ = 0;  // remaining passes; -1 without end
};
