#include "MediaPlayer.h"

#include "MediaPlayerBar.h"
#include "MediaPlayerNotifyReceiver.h"
#include "VideoWindow.h"

namespace {

QString OpenErrorText(mci::Result code, const QString& layerText) {
    if (!layerText.isEmpty()) return layerText;
    QString text;
    if (mci::GetErrorString(code, text) && !text.isEmpty()) return text;
    return QStringLiteral("Unknown error code");
}

bool TypeCanStep(mci::DeviceType type) {
    switch (type) {
        case mci::DeviceType::Vcr:
        case mci::DeviceType::Overlay:
        case mci::DeviceType::Animation:
        case mci::DeviceType::DigitalVideo:
            return true;
        default:
            return false;
    }
}

}  // namespace

TMediaPlayer::TMediaPlayer(TComponent* owner)
    : TControl(owner),
      opener_([](const QString& path, bool shareable, std::unique_ptr<mci::Device>& device,
                 QString* text) {
          return mci::OpenElement(path, shareable, device, text, VideoWindow::Maker());
      }),
      receiver_(std::make_unique<MediaPlayerNotifyReceiver>(*this)) {
    bar_ = new MediaPlayerBar(*this);
    SetWidget(bar_);
}

TMediaPlayer::~TMediaPlayer() {
    // A destructor has no one to report to: a failed close leaves the device to its own
    // destructor.
    if (device_) device_->Close();
    device_.reset();
}

void TMediaPlayer::Open() {
    if (device_) CloseDevice();
    std::unique_ptr<mci::Device> device;
    QString text;
    error_ = opener_(fileName_, shareable_, device, &text);
    if (error_ != mci::kOk || !device) throw EMCIDeviceError(OpenErrorText(error_, text));
    // A device whose close failed is released here rather than kept playing unreachable.
    device_ = std::move(device);
    // Before the first play, so that no sound comes out at the file's level first.
    if (volume_ != 1.0) device_->SetVolume(volume_);
    ReadDeviceFacts();
    Apply(MPEvent::Opened);
    mci::Mode mode;
    if (device_->GetMode(mode) == mci::kOk && mode == mci::Mode::Playing)
        Apply(MPEvent::OpenedPlaying);
}

void TMediaPlayer::ReadDeviceFacts() {
    std::uint64_t length = 0;
    device_->GetLength(length);
    stepSize_ = std::uint32_t(length / 10);
    mci::Capabilities c;
    device_->GetCapabilities(c);
    caps_ = {c.canPlay, c.canRecord, c.canEject, c.hasVideo, TypeCanStep(c.deviceType)};
    caps_.FramesPerSecond = c.framesPerSecond;
    if (device_->GetTitle(title_) != mci::kOk) title_.clear();
}

void TMediaPlayer::SetVolume(double linear) {
    const double level = linear > 0 ? linear : 0.0;  // NaN too
    if (level == volume_) return;
    volume_ = level;
    // A device that cannot scale its sound plays on as it was; the level still holds for
    // the next open.
    if (device_) device_->SetVolume(volume_);
    StateMayHaveChanged();
}

void TMediaPlayer::Close() {
    if (device_) CloseDevice();
}

void TMediaPlayer::CloseDevice() {
    error_ = device_->Close();
    if (error_ != mci::kOk) return;
    device_.reset();
    title_.clear();
    Apply(MPEvent::Closed);
}

void TMediaPlayer::Loaded() {
    if (autoOpen_) Open();
}

mci::Device& TMediaPlayer::RequireDevice() const {
    if (!device_) throw EMCIDeviceError(QStringLiteral("No MCI device open"));
    return *device_;
}

std::uint32_t TMediaPlayer::DeviceID() const {
    return device_ ? device_->Id() : 0;
}

mci::Mode TMediaPlayer::Mode() const {
    mci::Mode mode = mci::Mode::NotReady;
    RequireDevice().GetMode(mode);
    return mode;
}

std::uint64_t TMediaPlayer::Position() const {
    std::uint64_t position = 0;
    RequireDevice().GetPosition(position);
    return position;
}

std::uint64_t TMediaPlayer::Length() const {
    std::uint64_t length = 0;
    RequireDevice().GetLength(length);
    return length;
}

bool TMediaPlayer::LengthKnown() const {
    std::uint64_t length = 0;
    return RequireDevice().GetLength(length) == mci::kOk;
}

mci::TimeFormat TMediaPlayer::TimeFormat() const {
    mci::TimeFormat format = mci::TimeFormat::Milliseconds;
    RequireDevice().GetTimeFormat(format);
    return format;
}

TButtonSet TMediaPlayer::ActiveButtons() const {
    return autoEnable_ ? enabled_.Intersect(autoEnabled_) : enabled_;
}

bool TMediaPlayer::CanPress(TMPBtnType button, PressSource source) const {
    if (!visible_.Contains(button)) return false;
    return source == PressSource::Mouse ? ActiveButtons().Contains(button)
                                        : enabled_.Contains(button);
}

void TMediaPlayer::Apply(MPEvent event) {
    autoEnabled_ = AutoEnabledAfter(autoEnabled_, event, caps_);
    Refresh();
}

void TMediaPlayer::Refresh() {
    if (bar_) bar_->Refresh();
    StateMayHaveChanged();
}

void TMediaPlayer::StateMayHaveChanged() {
    if (listener_) listener_();
}

void TMediaPlayer::SetVisibleButtons(TButtonSet set) {
    visible_ = set;
    Refresh();
}

void TMediaPlayer::SetEnabledButtons(TButtonSet set) {
    enabled_ = set;
    Refresh();
}

void TMediaPlayer::SetColoredButtons(TButtonSet set) {
    colored_ = set;
    Refresh();
}

void TMediaPlayer::SetAutoEnable(bool on) {
    autoEnable_ = on;
    Refresh();
}
