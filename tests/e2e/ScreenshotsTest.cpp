// The README's pictures of the two main windows, taken from the real programs on the test
// display and kept in docs/ of the source tree. A picture is replaced only when its pixels
// differ, so a run that changes nothing leaves the tree as it was.
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>

using namespace x11;
using testing_support::WaitFor;

namespace {

QString Env(const char* name) {
    const char* value = std::getenv(name);
    return QString::fromLocal8Bit(value ? value : "");
}

// The samples the build generates, copied to a folder whose name is the same on every
// machine: the playlist shows each entry's whole path.
QString Samples() {
    const QString folder = QDir::tempPath() + "/Muzyka";
    QDir().mkpath(folder);
    const QDir source(Env("TULVEX_BIN") + "/../share/tulvex/samples");
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile::remove(folder + "/" + name);
        QFile::copy(source.filePath(name), folder + "/" + name);
    }
    return folder;
}

void ChooseFile(unsigned long window, const QStringList& keys, const QString& path) {
    x11::ChooseFile(
        window, [&] { Keys(keys); }, path);
}

// Takes the window's picture and keeps it as docs/`name` unless the kept one looks the same.
void Keep(unsigned long window, const QString& name) {
    QTemporaryDir dir;
    const QString shot = dir.filePath(name);
    Tool("import", {"-window", QString::number(window), "-strip", "-define",
                    "png:exclude-chunks=date,time", shot});
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "no picture taken";
    EXPECT_EQ(image.size(), WindowRect(window).size());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the window looks blank";

    const QString kept = Env("TULVEX_SOURCE") + "/docs/" + name;
    const QImage old(kept);
    if (!old.isNull() &&
        old.convertToFormat(QImage::Format_RGB32) == image.convertToFormat(QImage::Format_RGB32))
        return;
    QDir().mkpath(Env("TULVEX_SOURCE") + "/docs");
    QFile::remove(kept);
    ASSERT_TRUE(QFile::copy(shot, kept)) << kept.toStdString();
}

}  // namespace

// The player with a sample opened through its dialog (the bar's Play, Next and Previous lit)
// and the last frame of "Kopiowanie pliku" left in its strip.
TEST(Screenshots, ThePlayerWithAFileOpenAndAClipPlayed) {
    const QString samples = Samples();
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    const int menuBar = WindowRect(window).height() - 268;
    const auto crop = [&](const QString& geometry) {
        return Tool("import", {"-window", QString::number(window), "-crop", geometry, "-depth", "8",
                               "txt:-"});
    };
    ChooseFile(window, {"alt+p", "o"}, samples + "/tune.mp3");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] {
        return crop(QString("29x33+8+%1").arg(232 + menuBar)).contains("#008000");
    })) << "the file did not open";

    // The strip, 272 x 60 at 8, 160 of the client area, until the clip has stopped on its
    // last frame.
    const QString strip = QString("272x60+8+%1").arg(160 + menuBar);
    const QString empty = crop(strip);
    Keys({"alt+a", "k"});
    QString last = empty;
    ASSERT_TRUE(WaitFor(
        [&] {
            testing_support::PumpFor(500);
            const QString now = crop(strip);
            const bool still = now == last && now != empty;
            last = now;
            return still;
        },
        15000))
        << "no clip came to rest in the strip";
    Keep(window, "TulvexMP.png");
    program->kill();
    program->waitForFinished();
}

// The playlist with the samples added and the first picked.
TEST(Screenshots, ThePlaylistWithTheSamples) {
    const QString samples = Samples();
    auto program = StartProgram("Zolap");
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u);
    Focus(window);
    for (const char* name : {"chime.wav", "tune.mp3", "tune.mid"}) {
        ChooseFile(window, {"alt+m", "d"}, samples + "/" + name);
        if (HasFatalFailure()) return;
    }
    const int menuBar = WindowRect(window).height() - 241;
    Tool("xdotool", {"mousemove", "--window", QString::number(window), "20",
                     QString::number(menuBar + 128 + 6), "click", "1"});
    // Away from the list, so that no pointer rests on it.
    Tool("xdotool", {"mousemove", "--window", QString::number(window), "100", "10"});
    testing_support::PumpFor(300);
    Keep(window, "Zolap.png");
    program->kill();
    program->waitForFinished();
}
