#pragma once
// The media player's button bar: custom painted, one widget for all buttons. It decides
// nothing: it shows the component's sets, asks the component which presses it may take,
// and turns presses into requests of the component.
//
// A press is held while the mouse or the Space key is down on a button and acts when it
// is released over it. A held press is dropped, as a push button drops it, when the bar
// loses the focus, is disabled, gets a cancel-mode, or the button stops taking presses.

#include "ButtonSet.h"
#include "MediaPlayer.h"

#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

class MediaPlayerBar : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayerBar(TMediaPlayer& player);

    // Repaints after the component's sets changed.
    void Refresh();
    // A press from outside the pointer and the keys (assistive technology): what a click
    // on the button does, nothing where the bar would refuse the click.
    void Click(TMPBtnType button);

    std::vector<TMPBtnType> Shown() const;      // the visible buttons, left to right
    QRect ButtonRect(TMPBtnType button) const;  // empty when not shown
    bool IsActive(TMPBtnType button) const;     // reacts to the mouse, drawn enabled
    TMPBtnType FocusedButton() const { return focus_; }
    std::optional<TMPBtnType> HeldButton() const { return held_; }
    bool HeldDown() const { return held_ && down_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Source = TMediaPlayer::PressSource;

    void Hold(TMPBtnType button, Source source);
    void Release(Source source);
    void DropHeld();
    void MoveFocus(int delta);
    std::optional<TMPBtnType> ButtonAt(const QPoint& pos) const;
    void PaintButton(class QPainter& painter, TMPBtnType button) const;

    TMediaPlayer& player_;
    TMPBtnType focus_ = btPlay;
    std::optional<TMPBtnType> held_;  // the button the press went down on
    Source heldBy_ = Source::Mouse;
    bool down_ = false;  // and whether it is down now (the mouse may have moved off)
};
