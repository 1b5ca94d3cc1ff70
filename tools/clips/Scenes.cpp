#include "Scenes.h"

#include "Props.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace clip_colours;

namespace {

constexpr double kPi = 3.14159265358979323846;

using Scene = std::function<void(QPainter&, double t)>;

// Draws `count` frames of `scene` at t = 0 ... 1 and maps each pixel to its palette index.
ClipFrames Render(int width, int height, int count, const Scene& scene) {
    ClipFrames clip;
    clip.width = width;
    clip.height = height;
    clip.palette = ClipPalette();
    QHash<QRgb, std::uint8_t> index;
    for (int i = 0; i < clip.palette.size(); ++i)
        index.insert(clip.palette[i] | 0xff000000, std::uint8_t(i));
    for (int f = 0; f < count; ++f) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(kBackground));
        QPainter p(&image);
        scene(p, count > 1 ? double(f) / (count - 1) : 0.0);
        p.end();
        IndexedFrame frame(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                    index.value(image.pixel(x, y), 1);  // never happens: hard edges only
        clip.frames.push_back(std::move(frame));
    }
    return clip;
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// A sheet's flight from (x0, y0) to (x1, y1) over an arc `lift` pixels high, at s in 0 ... 1.
QPoint Arc(double s, int x0, int y0, int x1, int y1, int lift) {
    return QPoint(int(std::lround(x0 + (x1 - x0) * s)),
                  int(std::lround(y0 + (y1 - y0) * s - std::sin(kPi * s) * lift)));
}

// Sheets leaving the left folder one after another and landing in the right one.
ClipFrames Copy(int sheets, int count) {
    return Render(272, 60, count, [sheets](QPainter& p, double t) {
        DrawFolder(p, 10, 24);
        DrawFolder(p, 222, 24);
        for (int k = 0; k < sheets; ++k) {
            const double spread = sheets > 1 ? 0.45 : 0.0;
            const double s =
                Clamp01((t - spread * k / (sheets - 1 + (sheets == 1))) / (1 - spread));
            if (s <= 0 || s >= 1) continue;
            const QPoint at = Arc(s, 22, 20, 234, 20, 18);
            DrawSheet(p, at.x(), at.y(), 15, 19);
        }
    });
}

// Sheets flying from a folder into a bin, dropping in behind its rim.
ClipFrames IntoBin(int sheets, int count, bool recycle) {
    return Render(272, 60, count, [=](QPainter& p, double t) {
        DrawFolder(p, 10, 24);
        for (int k = 0; k < sheets; ++k) {
            const double spread = sheets > 1 ? 0.45 : 0.0;
            const double s =
                Clamp01((t - spread * k / (sheets - 1 + (sheets == 1))) / (1 - spread));
            if (s <= 0 || s >= 1) continue;
            const QPoint at = Arc(s, 22, 20, 230, 22, 20);
            DrawSheet(p, at.x(), at.y(), 15, 19);
        }
        DrawBin(p, 220, 17, recycle);
    });
}

// Crumpled sheets leaping out of the bin one by one and shrinking away to nothing.
ClipFrames EmptyBin(int count) {
    return Render(160, 60, count, [](QPainter& p, double t) {
        const int balls = 4;
        for (int k = 0; k < balls; ++k) {
            const double s = Clamp01((t - 0.18 * k) / 0.4);
            if (s >= 1) continue;
            if (s <= 0) {
                DrawCrumpled(p, 24 + 8 * k, 17 + (k % 2) * 2, 6);  // still in the pile
                continue;
            }
            const QPoint at = Arc(s, 24 + 8 * k, 17, 150, 20, 14);
            DrawCrumpled(p, at.x(), at.y(), int(std::lround(6 * (1 - s))));
        }
        DrawBin(p, 14, 16, true);
    });
}

// A magnifying glass going round and round over something.
ClipFrames Search(int count, const std::function<void(QPainter&)>& thing) {
    return Render(96, 60, count, [&thing](QPainter& p, double t) {
        thing(p);
        const double a = 2 * kPi * t;
        DrawMagnifier(p, 40 + int(std::lround(18 * std::cos(a))),
                      24 + int(std::lround(9 * std::sin(a))));
    });
}

}  // namespace

const std::vector<int>& ClipNumbers() {
    static const std::vector<int> numbers{150, 151, 152, 160, 161, 162, 163, 164};
    return numbers;
}

ClipFrames DrawClip(int number) {
    switch (number) {
        case 150:
            return Search(32, [](QPainter& p) { DrawFolder(p, 28, 16); });
        case 151:
            return Search(32, [](QPainter& p) { DrawSheet(p, 36, 10, 24, 34); });
        case 152:
            return Search(32, [](QPainter& p) { DrawComputer(p, 22, 8); });
        case 160:
            return Copy(3, 48);
        case 161:
            return Copy(1, 36);
        case 162:
            return IntoBin(1, 36, true);
        case 163:
            return EmptyBin(40);
        case 164:
            return IntoBin(3, 48, false);
        default:
            return {};
    }
}

QImage FrameImage(const ClipFrames& clip, int index) {
    QImage image(clip.width, clip.height, QImage::Format_Indexed8);
    QList<QRgb> opaque;
    for (QRgb c : clip.palette) opaque << (c | 0xff000000);
    image.setColorTable(opaque);
    const IndexedFrame& frame = clip.frames.at(std::size_t(index));
    for (int y = 0; y < clip.height; ++y)
        std::copy_n(frame.data() + std::size_t(y) * std::size_t(clip.width), clip.width,
                    image.scanLine(y));
    return image;
}
