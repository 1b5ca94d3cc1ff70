#include "MediaPlayerBar.h"

#include "Glyph.h"
#include "MediaPlayer.h"
#include "MediaPlayerBarAccessible.h"
#include "core/Capture.h"
#include "core/Dispatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

MediaPlayerBar::MediaPlayerBar(TMediaPlayer& player) : player_(player) {
    MediaPlayerBarAccessible::InstallFactory();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MediaPlayerBar::Refresh() {
    const auto shown = Shown();
    if (!shown.empty() && std::find(shown.begin(), shown.end(), focus_) == shown.end())
        focus_ = shown.front();
    if (held_ && !player_.CanPress(*held_, heldBy_)) DropHeld();
    update();
    MediaPlayerBarAccessible::NotifyStateChanged(this);
}

std::vector<TMPBtnType> MediaPlayerBar::Shown() const {
    std::vector<TMPBtnType> shown;
    for (int i = 0; i < kButtonCount; ++i)
        if (player_.VisibleButtons().Contains(TMPBtnType(i))) shown.push_back(TMPBtnType(i));
    return shown;
}

// Neighbours share their one-pixel border, so n buttons of width w fill n * (w - 1) + 1.
QRect MediaPlayerBar::ButtonRect(TMPBtnType button) const {
    const auto shown = Shown();
    const auto it = std::find(shown.begin(), shown.end(), button);
    if (it == shown.end()) return {};
    const int w = (width() - 1) / int(shown.size()) + 1;
    return QRect(int(it - shown.begin()) * (w - 1), 0, w, height());
}

bool MediaPlayerBar::IsActive(TMPBtnType button) const {
    return player_.CanPress(button, Source::Mouse);
}

std::optional<TMPBtnType> MediaPlayerBar::ButtonAt(const QPoint& pos) const {
    for (TMPBtnType b : Shown())
        if (ButtonRect(b).contains(pos)) return b;
    return std::nullopt;
}

bool MediaPlayerBar::event(QEvent* event) {
    if (event->type() == capture::CancelModeEvent()) {
        DropHeld();
        return true;
    }
    return QWidget::event(event);
}

void MediaPlayerBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || held_) return;
    const auto button = ButtonAt(event->position().toPoint());
    if (!button || !player_.CanPress(*button, Source::Mouse)) return;
    focus_ = *button;
    Hold(*button, Source::Mouse);
}

// The second click of a double click is a press of its own.
void MediaPlayerBar::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void MediaPlayerBar::mouseMoveEvent(QMouseEvent* event) {
    if (!held_ || heldBy_ != Source::Mouse) return;
    const bool over = ButtonRect(*held_).contains(event->position().toPoint());
    if (over == down_) return;
    down_ = over;
    update();
}

void MediaPlayerBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Release(Source::Mouse);
}

// Space acts on its release, as a push button does; the presses and releases that a held
// key repeats are not presses of their own.
void MediaPlayerBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            MoveFocus(-1);
            break;
        case Qt::Key_Right:
            MoveFocus(+1);
            break;
        case Qt::Key_Space:
            if (!event->isAutoRepeat() && !held_ && player_.CanPress(focus_, Source::Key))
                Hold(focus_, Source::Key);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void MediaPlayerBar::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) Release(Source::Key);
}

// A press held by either source is a capture, so that an error display cancels it before
// its box takes the input.
void MediaPlayerBar::Hold(TMPBtnType button, Source source) {
    held_ = button;
    heldBy_ = source;
    down_ = true;
    capture::Set(this);
    update();
}

void MediaPlayerBar::Release(Source source) {
    if (!held_ || heldBy_ != source) return;
    const TMPBtnType button = *held_;
    const bool perform = down_;
    DropHeld();
    if (!perform) return;
    // Last: the request may end in an error box whose loop destroys the component and
    // with it this bar, so nothing of the bar is touched after it.
    dispatch::Guarded([&] { player_.Press(button, source); });
}

void MediaPlayerBar::Click(TMPBtnType button) {
    // The window's own input is refused while a box of another window is modal over it.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!isEnabled() || ButtonRect(button).isEmpty() || (modal && modal != window())) return;
    DropHeld();
    // Last, as in Release: the press may destroy this bar.
    dispatch::Guarded([&] { player_.Click(button); });
}

void MediaPlayerBar::DropHeld() {
    const bool wasHeld = held_.has_value();
    held_.reset();
    down_ = false;
    capture::Release(this);
    if (wasHeld) update();
}

void MediaPlayerBar::MoveFocus(int delta) {
    const auto shown = Shown();
    const auto it = std::find(shown.begin(), shown.end(), focus_);
    if (it == shown.end()) return;
    const int index = std::clamp(int(it - shown.begin()) + delta, 0, int(shown.size()) - 1);
    if (shown[index] == focus_) return;
    // A key press belongs to the button it went down on.
    if (held_ && heldBy_ == Source::Key) DropHeld();
    focus_ = shown[index];
    update();
    MediaPlayerBarAccessible::NotifyFocusChanged(this);
}

void MediaPlayerBar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void MediaPlayerBar::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    DropHeld();
    update();
}

void MediaPlayerBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) DropHeld();
}

void MediaPlayerBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (TMPBtnType b : Shown()) PaintButton(painter, b);
}

void MediaPlayerBar::PaintButton(QPainter& painter, TMPBtnType button) const {
    const QRect r = ButtonRect(button);
    const bool pressed = held_ == button && down_;
    // Borders are filled rectangles, not pen strokes, so they stay whole device pixels at
    // any device pixel ratio.
    const QColor frame = palette().color(QPalette::Shadow);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.fillRect(r, frame);
    const QRect face = r.adjusted(1, 1, -1, -1);
    painter.fillRect(face, palette().button());
    if (pressed) {
        painter.fillRect(face.left(), face.top(), face.width(), 1, dark);
        painter.fillRect(face.left(), face.top(), 1, face.height(), dark);
    } else {
        painter.fillRect(face.left(), face.top(), face.width() - 1, 1, light);
        painter.fillRect(face.left(), face.top(), 1, face.height() - 1, light);
        painter.fillRect(face.left(), face.bottom(), face.width(), 1, dark);
        painter.fillRect(face.right(), face.top(), 1, face.height(), dark);
    }
    const GlyphTone tone = !IsActive(button)                           ? GlyphTone::Grey
                           : player_.ColoredButtons().Contains(button) ? GlyphTone::Colored
                                                                       : GlyphTone::Plain;
    const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
    DrawGlyph(painter, button, face.translated(shift), tone);
    if (hasFocus() && button == focus_) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(face.adjusted(2, 2, -3, -3).translated(shift));
    }
}
