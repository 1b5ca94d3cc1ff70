#pragma once
// How a window designed at one density fits a screen of another: the window font first
// follows the ratio of the densities; then, if the font's text height (the height of "0")
// no longer matches the design's, every position and size follows the ratio of the text
// heights.

#include <QRect>
#include <QSize>

#include <functional>

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

struct FormScale {
    int fontHeight = 0;  // the window font's height after the density step
    int numerator = 1;   // positions and sizes are multiplied by numerator / denominator
    int denominator = 1;
    bool ScalesControls() const { return numerator != denominator; }
    int Scale(int v) const { return MulDiv(v, numerator, denominator); }
    QRect Scale(const QRect& r) const;
    QSize Scale(const QSize& s) const { return {Scale(s.width()), Scale(s.height())}; }
};

// `measureTextHeight` gives the text height of the window font at a font height.
FormScale ComputeFormScale(int fontHeight, int designPixelsPerInch, int screenPixelsPerInch,
                           int designTextHeight, const std::function<int(int)>& measureTextHeight);
