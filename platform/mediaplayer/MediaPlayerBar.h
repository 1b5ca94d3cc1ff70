#pragma once
// The media player's button bar: custom painted, one widget for all buttons. It decides
// nothing: it shows the component's sets, turns presses into requests of the component,
// and receives the device's notifications for it (it is the notify receiver).

#include "ButtonSet.h"

#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

class TMediaPlayer;

class MediaPlayerBar : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayerBar(TMediaPlayer& player);

    // Repaints after the component's sets changed.
    void Refresh();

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
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Press(const QPoint& pos);
    void Release();
    void DropHeld();
    void MoveFocus(int delta);
    void PressFocusedByKey();
    std::optional<TMPBtnType> ButtonAt(const QPoint& pos) const;
    void PaintButton(class QPainter& painter, TMPBtnType button) const;

    TMediaPlayer& player_;
    TMPBtnType focus_ = btPlay;
    std::optional<TMPBtnType> held_;  // the button the mouse went down on
    bool down_ = false;               // and whether the mouse is over it now
};
