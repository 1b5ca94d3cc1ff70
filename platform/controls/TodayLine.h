#pragma once
// The line under the month calendar's grid that names today's date; a click on it goes to
// today. Today comes from the layer's clock, read whenever the line paints and whenever the
// calendar says the day changed. GUI thread only.

#include <QWidget>

#include <functional>

class TodayLine : public QWidget {
public:
    explicit TodayLine(QWidget* parent);

    // What the line says right now.
    static QString Text();

    QSize sizeHint() const override;
    // Names the clock's day now, to the screen and to screen readers.
    void Refresh();

    // Runs inside the dispatch guard.
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
