#include "Scaling.h"

#include <cstdint>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (p < 0) != (c < 0);
    const std::int64_t q = (std::llabs(p) + half) / std::llabs(c);
    return int(negative ? -q : q);
}

QRect FormScale::Scale(const QRect& r) const {
    // Edges, not sizes, are scaled so that neighbours that touch keep touching.
    const int left = Scale(r.left()), top = Scale(r.top());
    const int right = Scale(r.left() + r.width()), bottom = Scale(r.top() + r.height());
    return QRect(left, top, right - left, bottom - top);
}

FormScale ComputeFormScale(int fontHeight, int designPixelsPerInch, int screenPixelsPerInch,
                           int designTextHeight, const std::function<int(int)>& measureTextHeight) {
    FormScale scale;
    scale.fontHeight = fontHeight;
    if (designPixelsPerInch <= 0 || screenPixelsPerInch == designPixelsPerInch) return scale;
    scale.fontHeight = MulDiv(fontHeight, screenPixelsPerInch, designPixelsPerInch);
    const int textHeight = measureTextHeight(scale.fontHeight);
    if (designTextHeight > 0 && textHeight > 0 && textHeight != designTextHeight) {
        scale.numerator = textHeight;
        scale.denominator = designTextHeight;
    }
    return scale;
}
