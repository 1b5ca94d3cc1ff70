// The real multimedia player plays its built-in clips from the shell module beside it.
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QTemporaryDir>

using namespace x11;
using testing_support::WaitFor;

namespace {

// The animation strip's 272 x 60 pixels as the screen shows them; the strip stands at 8, 160
// of the client area, below the menu bar.
QImage Strip(unsigned long window, const QString& file) {
    const int menuBar = WindowRect(window).height() - 268;
    Tool("import", {"-window", QString::number(window), "-crop",
                    QString("272x60+8+%1").arg(160 + menuBar), "+repage", file});
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

bool HasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == colour) return true;
    return false;
}

}  // namespace

TEST(PlayerAnimationsProgram, KopiowaniePlikuPlaysTheCopyClipAndThenRests) {
    QTemporaryDir dir;
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    const QImage empty = Strip(window, dir.filePath("empty.png"));
    ASSERT_FALSE(empty.isNull());
    EXPECT_FALSE(HasColour(empty, 0xffd860));  // no folder before a clip is chosen

    // "Animacje wbudowane" by its letter, then "Kopiowanie pliku" by its own.
    const QStringList before = ViewableWindows();
    Tool("xdotool", {"key", "--window", QString::number(window), "alt+a"});
    ASSERT_TRUE(WaitFor([&] { return ViewableWindows().size() > before.size(); }))
        << "Alt+A opened no drop-down";
    Tool("xdotool", {"key", "k"});

    // While it plays, the strip shows the folders and a sheet that moves between them.
    QSet<QByteArray> seen;
    WaitFor(
        [&] {
            const QImage shot = Strip(window, dir.filePath("shot.png"));
            if (HasColour(shot, 0xffd860))
                seen.insert(QByteArray(reinterpret_cast<const char*>(shot.constBits()),
                                       shot.sizeInBytes()));
            return seen.size() >= 3;
        },
        5000);
    EXPECT_GE(seen.size(), 3) << "the strip did not animate";

    // Once through, it rests on its last frame: two looks a while apart see the same.
    const QImage a = [&] {
        QImage last;
        WaitFor(
            [&] {
                const QImage before = Strip(window, dir.filePath("a.png"));
                testing_support::PumpFor(300);
                last = Strip(window, dir.filePath("b.png"));
                return before == last;
            },
            8000);
        return last;
    }();
    EXPECT_TRUE(HasColour(a, 0xffd860));
    program->kill();
    program->waitForFinished();
}
