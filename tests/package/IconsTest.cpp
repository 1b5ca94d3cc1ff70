// The installed icons: the scalable one is the 32 px artwork's shapes, so at 32 px it draws
// what the bitmap shows, and it stays a picture at the sizes a desktop asks for.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Colours closer than this count as the same: the SVG is smoothed, the bitmap is not.
bool Near(QRgb a, QRgb b) {
    if (qAlpha(a) < 128 && qAlpha(b) < 128) return true;
    if ((qAlpha(a) < 128) != (qAlpha(b) < 128)) return false;
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) <
           96;
}

// What a pixel shows when an edge splits it evenly between two colours.
QRgb Between(QRgb a, QRgb b) {
    return qRgba((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2,
                 (qAlpha(a) + qAlpha(b)) / 2);
}

QImage Render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}

class Icon : public testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(Icon, TheScalableIconDrawsTheBitmapsShapes) {
    const QString base = QStringLiteral(TULVEX_ICON_DIR "/") + GetParam();
    const QImage bitmap = QImage(base + ".png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(bitmap.size(), QSize(32, 32));
    QSvgRenderer svg(base + ".svg");
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 32, 32));

    // The bitmap's one-pixel outlines lie on pixels, the vectors' on the lines between them,
    // so an outline may land one pixel over or split between two: a pixel agrees with the
    // bitmap's own, a neighbour's, or the even mix of the two. Shapes, places and colours
    // must otherwise be the same.
    const QImage drawn = Render(svg, 32);
    int same = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            bool agrees = false;
            for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (bitmap.valid(x + dx, y + dy)) {
                    const QRgb own = bitmap.pixel(x, y), other = bitmap.pixel(x + dx, y + dy);
                    agrees = agrees || Near(drawn.pixel(x, y), other) ||
                             Near(drawn.pixel(x, y), Between(own, other));
                }
            same += agrees;
        }
    }
    // The film holes, 2 px squares with outlines, are where the two differ most.
    EXPECT_GE(same, 32 * 32 * 95 / 100) << same << " of 1024 pixels agree";

    const QImage large = Render(svg, 256);
    int opaque = 0;
    for (int y = 0; y < 256; y += 4)
        for (int x = 0; x < 256; x += 4) opaque += qAlpha(large.pixel(x, y)) > 128;
    EXPECT_GT(opaque, 64 * 64 / 3) << "the icon is nearly empty at 256 px";
}

INSTANTIATE_TEST_SUITE_P(Programs, Icon, testing::Values("org.tulvex.TulvexMP", "org.tulvex.Zolap"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(11);
                         });
