#include "AnimationControl.h"

#include "ClipReader.h"
#include "core/Dispatch.h"
#include "shell/ResourceModule.h"

#include <QPainter>
#include <QPointer>

#include <cstring>
#include <span>

AnimationControl::AnimationControl(QWidget* parent) : QWidget(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this,
                     [this] { dispatch::Guarded([this] { Tick(); }); });
}

AnimationControl::~AnimationControl() = default;

void AnimationControl::SetCenter(bool on) {
    center_ = on;
    update();
}

void AnimationControl::SetTransparent(bool on) {
    transparent_ = on;
    if (clip_) Render();
    update();
}

bool AnimationControl::Open(const ResourceModule* module, int number) {
    Close();
    if (!module) {
        openError_ = QStringLiteral("no module");
        return false;
    }
    const QByteArray file = module->Find(QStringLiteral("AVI"), number);
    if (file.isEmpty()) {
        openError_ = QStringLiteral("the module has no clip %1").arg(number);
        return false;
    }
    return OpenData(file);
}

bool AnimationControl::OpenData(const QByteArray& file) {
    Close();
    try {
        auto clip = std::make_unique<Clip>(ReadClip(std::span(
            reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()))));
        auto decoder = std::make_unique<FrameDecoder>(*clip);
        // A frame that cannot be drawn is found now, not in the middle of playing.
        for (int i = 0; i < clip->FrameCount(); ++i) decoder->Show(i);
        decoder->Show(0);
        background_ = decoder->Indexed() ? decoder->Indices()[0] : decoder->Colours()[0];
        clip_ = std::move(clip);
        decoder_ = std::move(decoder);
    } catch (const ClipError& e) {
        openError_ = QString::fromUtf8(e.what());
        return false;
    }
    openError_.clear();
    Render();
    update();
    return true;
}

void AnimationControl::Close() {
    if (playing_) Halt();
    decoder_.reset();
    clip_.reset();
    picture_ = QImage();
    update();
}

int AnimationControl::Play(int repeat, std::uint32_t frames) {
    if (!clip_ || repeat == 0 || repeat < -1) return 0;
    const int count = clip_->FrameCount();
    const int from = int(frames & 0xffff);
    const int to = (frames >> 16) == 0xffff ? count - 1 : int(frames >> 16);
    if (from >= count || to >= count || from > to) return 0;
    Show(from);
    if (from == to) {
        if (playing_) Halt();
        return 1;
    }
    from_ = from;
    to_ = to;
    remaining_ = repeat;
    timer_.start(FramePeriod());  // restarted, so the first frame is shown for a whole period
    if (!playing_) {
        playing_ = true;
        Notify(&AnimationControl::OnStart);
    }
    return 1;
}

void AnimationControl::Stop() {
    if (playing_) Halt();
}

std::chrono::milliseconds AnimationControl::FramePeriod() const {
    if (!clip_) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds((clip_->microsecondsPerFrame + 500) / 1000);
}

void AnimationControl::Tick() {
    if (!playing_) return;
    if (decoder_->Current() < to_) {
        Show(decoder_->Current() + 1);
    } else if (remaining_ > 0 && --remaining_ == 0) {
        Halt();
    } else {
        Show(from_);
    }
}

void AnimationControl::Show(int frame) {
    try {
        decoder_->Show(frame);
    } catch (const ClipError&) {
        // Every frame decoded once at open, so this cannot happen; if it did, show nothing.
        Close();
        return;
    }
    Render();
    update();
    if (OnFrame) OnFrame(frame);
}

void AnimationControl::Halt() {
    timer_.stop();
    playing_ = false;
    Notify(&AnimationControl::OnStop);
}

void AnimationControl::Notify(const std::function<void()> AnimationControl::*notice) {
    QMetaObject::invokeMethod(
        this,
        [this, notice] {
            dispatch::Guarded([&] {
                if (const auto& handler = this->*notice) handler();
            });
        },
        Qt::QueuedConnection);
}

void AnimationControl::Render() {
    const int width = clip_->width, height = clip_->height;
    if (decoder_->Indexed()) {
        if (picture_.format() != QImage::Format_Indexed8 || picture_.size() != FrameSize()) {
            picture_ = QImage(width, height, QImage::Format_Indexed8);
        }
        QList<QRgb> colours(clip_->palette.begin(), clip_->palette.end());
        if (transparent_) colours[int(background_)] &= 0x00ffffff;
        picture_.setColorTable(colours);
        const std::uint8_t* pixels = decoder_->Indices().data();
        for (int y = 0; y < height; ++y)
            std::memcpy(picture_.scanLine(y), pixels + std::size_t(y) * std::size_t(width),
                        std::size_t(width));
    } else {
        if (picture_.format() != QImage::Format_ARGB32 || picture_.size() != FrameSize())
            picture_ = QImage(width, height, QImage::Format_ARGB32);
        const std::uint32_t* pixels = decoder_->Colours().data();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c =
                    pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                line[x] = transparent_ && c == background_ ? (c & 0x00ffffff) : c;
            }
        }
    }
}

void AnimationControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    const QPoint at =
        center_ ? QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2)
                : QPoint(0, 0);
    p.drawImage(at, picture_);
}
