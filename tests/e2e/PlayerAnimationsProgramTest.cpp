// The real multimedia player plays its built-in clips from the shell module beside it.
#include "PlayerScreen.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>

using namespace x11;
using testing_support::WaitFor;

namespace {

// The animation strip's 272 x 60 pixels as the screen shows them; the strip stands at 8, 160
// of the client area, below the menu bar.
QImage Strip(unsigned long window, const QString& file) {
    Tool("import", {"-window", QString::number(window), "-crop",
                    QString("272x60+8+%1").arg(160 + PlayerMenuBar(window)), "+repage", file});
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb kFolderColour = 0xffd860;

bool HasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == colour) return true;
    return false;
}

// Chooses "Kopiowanie pliku" through the keyboard: "Animacje wbudowane" by its letter, then
// the entry by its own.
void ChooseCopyClip(unsigned long window) {
    const QStringList before = ViewableWindows();
    Tool("xdotool", {"key", "--window", QString::number(window), "alt+a"});
    ASSERT_TRUE(WaitFor([&] { return ViewableWindows().size() > before.size(); }))
        << "Alt+A opened no drop-down";
    Tool("xdotool", {"key", "k"});
}

// How many different pictures with a folder in them the strip shows within five seconds,
// up to three.
int FolderPicturesSeen(unsigned long window, const QTemporaryDir& dir) {
    QSet<QByteArray> seen;
    WaitFor(
        [&] {
            const QImage shot = Strip(window, dir.filePath("shot.png"));
            if (HasColour(shot, kFolderColour))
                seen.insert(QByteArray(reinterpret_cast<const char*>(shot.constBits()),
                                       shot.sizeInBytes()));
            return seen.size() >= 3;
        },
        5000);
    return int(seen.size());
}

// A copy of the program in a folder of its own: DIR/bin/TulvexMP, and the module, when
// `moduleAt` is given, at DIR/`moduleAt`.
QString InstalledCopy(const QTemporaryDir& dir, const QString& moduleAt) {
    const QString bin = std::getenv("TULVEX_BIN");
    QDir(dir.path()).mkpath("bin");
    const QString program = dir.filePath("bin/TulvexMP");
    QFile::copy(bin + "/TulvexMP", program);
    if (!moduleAt.isEmpty()) {
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(moduleAt)).path());
        QFile::copy(bin + "/tulvex-shell.rcc", dir.filePath(moduleAt));
    }
    return program;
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
    EXPECT_FALSE(HasColour(empty, kFolderColour));  // nothing before a clip is chosen

    ChooseCopyClip(window);
    // While it plays, the strip shows the folders and a sheet that moves between them.
    EXPECT_EQ(FolderPicturesSeen(window, dir), 3) << "the strip did not animate";

    // Once through, it rests on its last frame: two looks a while apart see the same.
    QImage last;
    EXPECT_TRUE(WaitFor(
        [&] {
            const QImage before = Strip(window, dir.filePath("a.png"));
            testing_support::PumpFor(300);
            last = Strip(window, dir.filePath("b.png"));
            return before == last;
        },
        8000));
    EXPECT_TRUE(HasColour(last, kFolderColour));
    program->kill();
    program->waitForFinished();
}

TEST(PlayerAnimationsProgram, AnInstalledPlayerFindsTheModuleInItsDataFolder) {
    QTemporaryDir dir;
    auto program = StartOnDisplay(InstalledCopy(dir, "share/tulvex/tulvex-shell.rcc"));
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u);
    Focus(window);
    ChooseCopyClip(window);
    EXPECT_EQ(FolderPicturesSeen(window, dir), 3) << "the strip did not animate";
    program->kill();
    program->waitForFinished();
}

TEST(PlayerAnimationsProgram, WithoutTheModuleTheEntryShowsItsErrorAndThePlayerGoesOn) {
    QTemporaryDir dir;
    auto program = StartOnDisplay(InstalledCopy(dir, QString()));
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u);
    Focus(window);
    const QStringList before = ViewableWindows();
    ChooseCopyClip(window);
    // The error box: a second window under the program's title.
    QString box;
    EXPECT_TRUE(WaitFor([&] {
        for (const QString& id : ViewableWindows())
            if (!before.contains(id) &&
                WindowTitle(id.toULong(nullptr, 16)) == "Tulvex Multimedia Player")
                box = id;
        return !box.isEmpty();
    })) << "no error box";
    EXPECT_EQ(FolderPicturesSeen(window, dir), 0);
    EXPECT_EQ(program->state(), QProcess::Running);
    program->kill();
    program->waitForFinished();
}
