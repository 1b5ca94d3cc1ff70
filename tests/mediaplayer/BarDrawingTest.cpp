// The bar's drawing: glyphs within their box, and sharp edges at fractional and whole
// device pixel ratios (no blended colours at the edges of glyphs or borders).
#include "mediaplayer/Glyph.h"
#include "mediaplayer/MediaPlayer.h"
#include "mediaplayer/MediaPlayerBar.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(BarDrawing, GlyphsFitTwentyOneBySixteen) {
    for (int i = 0; i < kButtonCount; ++i) {
        const QSize size = GlyphSize(TMPBtnType(i));
        EXPECT_LE(size.width(), 21) << i;
        EXPECT_LE(size.height(), 16) << i;
    }
}

QSet<QRgb> ColoursOf(QWidget* widget, qreal ratio) {
    QImage image(widget->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    widget->render(&image);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

TEST(BarDrawing, EdgesStaySharpAtAnyPixelRatio) {
    TMediaPlayer player(nullptr);
    player.SetBounds(QRect(0, 0, 197, 33));
    player.SetAutoEnable(false);  // every glyph coloured
    // Frame, face, light, dark, seven glyph colours, and nothing blended between them.
    constexpr int kMostColours = 12;
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        EXPECT_LE(ColoursOf(player.Widget(), ratio).size(), kMostColours) << ratio;
    }
    player.SetAutoEnable(true);  // every glyph grey and etched
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        EXPECT_LE(ColoursOf(player.Widget(), ratio).size(), 6) << ratio;
    }
}

}  // namespace
