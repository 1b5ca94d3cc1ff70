#include "forms/Scaling.h"

#include <gtest/gtest.h>

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDiv(-11, 144, 96), -17);  // -16.5
    EXPECT_EQ(MulDiv(11, 144, 96), 17);
    EXPECT_EQ(MulDiv(281, 16, 13), 346);  // 345.8
    EXPECT_EQ(MulDiv(7, 1, 2), 4);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(FormScale, NothingScalesAtTheDesignDensity) {
    int measured = 0;
    const FormScale s = ComputeFormScale(-11, 96, 96, 13, [&](int) { return ++measured, 20; });
    EXPECT_EQ(s.fontHeight, -11);
    EXPECT_FALSE(s.ScalesControls());
    EXPECT_EQ(measured, 0);
}

TEST(FormScale, AnotherDensityScalesTheFontThenTheControlsByTextHeight) {
    // At 144 DPI the -11 font becomes -17; if it then measures 20 px, controls grow by 20/13.
    int askedFor = 0;
    const FormScale s = ComputeFormScale(-11, 96, 144, 13, [&](int h) { return askedFor = h, 20; });
    EXPECT_EQ(askedFor, -17);
    EXPECT_EQ(s.fontHeight, -17);
    ASSERT_TRUE(s.ScalesControls());
    EXPECT_EQ(s.Scale(QSize(281, 268)), QSize(432, 412));
    // Edges are scaled, so controls that touch keep touching.
    const QRect a = s.Scale(QRect(0, 0, 7, 7)), b = s.Scale(QRect(7, 0, 7, 7));
    EXPECT_EQ(a.left() + a.width(), b.left());
}

TEST(FormScale, AnotherDensityWithTheSameTextHeightMovesNothing) {
    const FormScale s = ComputeFormScale(-11, 96, 120, 13, [](int) { return 13; });
    EXPECT_EQ(s.fontHeight, -14);
    EXPECT_FALSE(s.ScalesControls());
}
