#include "VideoPlacement.h"

#include <algorithm>
#include <array>

namespace {

// The corner moved as little as needed to bring the frame on the screen (its top left first
// when the frame is larger than the screen, so that a title bar stays reachable).
QPoint KeptOn(QPoint corner, QSize frame, const QRect& screen) {
    const int x = std::max(screen.left(), std::min(corner.x(), screen.right() + 1 - frame.width()));
    const int y =
        std::max(screen.top(), std::min(corner.y(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

long long Overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : 1LL * both.width() * both.height();
}

}  // namespace

QPoint VideoPlacement::FramePosition(QSize frame, const QRect& avoid, const QRect& screen) {
    if (avoid.isEmpty()) return screen.topLeft();
    const std::array<QPoint, 4> sides = {
        QPoint(avoid.right() + 1, avoid.top()),
        QPoint(avoid.left(), avoid.bottom() + 1),
        QPoint(avoid.left() - frame.width(), avoid.top()),
        QPoint(avoid.left(), avoid.top() - frame.height()),
    };
    for (const QPoint& corner : sides)
        if (screen.contains(QRect(corner, frame))) return corner;
    QPoint best = KeptOn(sides[0], frame, screen);
    for (const QPoint& corner : sides) {
        const QPoint kept = KeptOn(corner, frame, screen);
        if (Overlap(QRect(kept, frame), avoid) < Overlap(QRect(best, frame), avoid)) best = kept;
    }
    return best;
}
