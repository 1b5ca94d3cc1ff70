#include "Animate.h"

#include "core/ByteReader.h"
#include "core/Exception.h"
#include "shell/ShellModule.h"

namespace {

// The main header's fields, at fixed offsets because the header list and the main header
// lead a clip the control plays; 0 where the file is too short to hold one.
std::uint32_t HeaderField(const QByteArray& file, std::size_t offset) {
    ByteReader bytes(
        {reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size())});
    return bytes.Le32(offset);
}

std::uint32_t Frames(int first, int last) {
    return (std::uint32_t(first) & 0xffff) | (std::uint32_t(last) & 0xffff) << 16;
}

Exception CannotOpen() {
    return Exception(QStringLiteral("Cannot open AVI"));
}

}  // namespace

int ShellResourceNumber(TCommonAVI clip) {
    static const int numbers[] = {0, 150, 151, 152, 160, 161, 162, 163, 164};
    return numbers[clip];
}

TAnimate::TAnimate(TComponent* owner)
    : TControl(owner), control_(new AnimationControl), moduleSource_(&ShellModule) {
    control_->setAccessibleName(QStringLiteral("Animation"));
    control_->OnStart = [this] {
        if (OnStart) OnStart(this);
    };
    control_->OnStop = [this] { Stopped(); };
    SetWidget(control_);
}

void TAnimate::SetCommonAVI(TCommonAVI clip) {
    if (clip == commonAVI_) return;
    commonAVI_ = clip;
    if (ClipOpen()) CloseClip();
    if (clip == aviNone) return;
    if (!OpenClip()) throw CannotOpen();
    control_->Play(1, Frames(0, 0));
}

bool TAnimate::OpenClip() {
    const int number = ShellResourceNumber(commonAVI_);
    const ResourceModule* module = number ? moduleSource_() : nullptr;
    const bool opened = module && control_->Open(module, number);
    if (opened) {
        const QByteArray file = module->Find(QStringLiteral("AVI"), number);
        frameCount_ = int(HeaderField(file, 48));
        frameWidth_ = int(HeaderField(file, 64));
        frameHeight_ = int(HeaderField(file, 68));
        startFrame_ = 1;
        stopFrame_ = frameCount_;
    }
    ApplyAutoSize();
    if (opened && OnOpen) OnOpen(this);
    return opened;
}

void TAnimate::CloseClip() {
    if (active_) Stop();
    control_->Close();
    frameCount_ = frameWidth_ = frameHeight_ = 0;
    control_->update();
    if (OnClose) OnClose(this);
}

void TAnimate::ApplyAutoSize() {
    if (autoSize_ && ClipOpen()) SetBounds(QRect(Left(), Top(), frameWidth_, frameHeight_));
}

void TAnimate::Play(int first, int last, int count) {
    if (!ClipOpen() && !OpenClip()) throw CannotOpen();
    active_ = true;
    if (control_->Play(count == 0 ? -1 : count, Frames(first - 1, last - 1)) != 1) active_ = false;
}

// A start frame the clip does not have makes the control refuse the halting request; the
// clip is then stopped where it is rather than left playing behind a strip marked stopped.
void TAnimate::Stop() {
    if (control_->Play(1, Frames(startFrame_ - 1, startFrame_ - 1)) != 1) control_->Stop();
    active_ = false;
}

void TAnimate::SetActive(bool on) {
    if (on)
        Play(startFrame_, stopFrame_, repetitions_);
    else
        Stop();
}

// The notice comes through the event loop, after whatever request followed the end it
// reports: the control's own state says whether the clip still plays.
void TAnimate::Stopped() {
    active_ = control_->Playing();
    if (OnStop) OnStop(this);
}

void TAnimate::SetAutoSize(bool on) {
    autoSize_ = on;
    ApplyAutoSize();
}

void TAnimate::SetCenter(bool on) {
    center_ = on;
    control_->SetCenter(on);
}

void TAnimate::SetTransparent(bool on) {
    transparent_ = on;
    control_->SetTransparent(on);
}

void TAnimate::Loaded() {
    if (storedActive_) SetActive(true);
}
