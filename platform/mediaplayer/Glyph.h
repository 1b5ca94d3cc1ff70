#pragma once
// The glyphs of the bar's buttons, drawn as filled shapes in logical pixels, so that they
// are sharp at any device pixel ratio. Each fits in 21 x 16.

#include "ButtonSet.h"

#include <QRect>

class QPainter;

enum class GlyphTone { Colored, Plain, Grey };

// Draws `button`'s glyph centred in `area`.
void DrawGlyph(QPainter& painter, TMPBtnType button, const QRect& area, GlyphTone tone);

// The glyph's size in logical pixels.
QSize GlyphSize(TMPBtnType button);
