// On a denser screen the windows grow by their layouts' own rule (the font by the density,
// then every size by the font's text height) and stay at their stored screen position.
#include "ScreenDensity.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

using namespace x11;

namespace {

struct DensityCase {
    const char* program;
    QPoint stored;      // Left, Top
    int designedWidth;  // the client width at 96 pixels per inch
};

TEST(Density, At120DotsPerInchTheWindowsGrowAndStayWhereTheirLayoutsPutThem) {
    ScreenDensity density(120);
    ASSERT_TRUE(density.Set());
    const DensityCase cases[] = {{"TulvexMP", {247, 190}, 281}, {"Zolap", {512, 254}, 225}};
    for (const DensityCase& c : cases) {
        auto program = StartProgram(c.program);
        const unsigned long window = WindowOf(*program);
        ASSERT_NE(window, 0u) << c.program << ": no window";
        const QRect rect = WindowRect(window);
        EXPECT_EQ(rect.topLeft(), c.stored) << c.program;
        // The 11 px font becomes 14 px; its text height grows by at least a fifth.
        EXPECT_GE(rect.width(), c.designedWidth * 6 / 5) << c.program;
        EXPECT_LE(rect.width(), c.designedWidth * 3 / 2) << c.program;
        program->kill();
        program->waitForFinished();
    }
}

}  // namespace
