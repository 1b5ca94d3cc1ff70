// The two main windows as the README pictures them, taken from the real programs on the test
// display: each picture has the window's size and is not blank. As a test it writes only into
// a fresh folder of its own, removed afterwards. The `screenshots` build target runs it with
// TULVEX_SCREENSHOTS_TO naming docs/, where a picture is then replaced only when its pixels
// differ, so a run that changes nothing leaves the tree as it was.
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

#include <memory>
#include <utility>

using namespace x11;
using testing_support::WaitFor;

namespace {

// Where the pictures are kept; empty when they are only checked.
QString KeptIn() {
    return qEnvironmentVariable("TULVEX_SCREENSHOTS_TO");
}

class Screenshots : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.isValid());
        // The playlist shows each entry's whole path, so the README's pictures want one that
        // is the same on every machine. That folder is made for the run and removed after it,
        // and one that is already there (someone else's) is left alone.
        samples_ = KeptIn().isEmpty() ? scratch_.filePath("Muzyka") : QDir::tempPath() + "/Muzyka";
        ASSERT_FALSE(QFileInfo::exists(samples_)) << samples_.toStdString() << " is in the way";
        ASSERT_TRUE(QDir().mkpath(samples_)) << samples_.toStdString();
        ownSamples_ = true;
        const QDir source(qEnvironmentVariable("TULVEX_BIN") + "/../share/tulvex/samples");
        const QStringList names = source.entryList(QDir::Files);
        ASSERT_FALSE(names.isEmpty()) << "no samples in " << source.path().toStdString();
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(source.filePath(name), samples_ + "/" + name));
    }
    void TearDown() override {
        if (ownSamples_) QDir(samples_).removeRecursively();
    }

    void ChooseFile(unsigned long window, const QStringList& keys, const QString& name) {
        x11::ChooseFile(
            window, [&] { Keys(keys); }, samples_ + "/" + name);
    }

    // The window's picture as the screen shows it now.
    QImage Take(unsigned long window, const QString& name) {
        const QString shot = scratch_.filePath(name);
        QFile::remove(shot);
        Tool("import", {"-window", QString::number(window), "-strip", "-define",
                        "png:exclude-chunks=date,time", shot});
        return QImage(shot).convertToFormat(QImage::Format_RGB32);
    }

    // Waits until two pictures in a row agree (the window has drawn what it was asked to),
    // checks the last, and keeps it where the pictures are kept unless the one there looks
    // the same.
    void Keep(unsigned long window, const QString& name) {
        QImage image = Take(window, name);
        EXPECT_TRUE(WaitFor([&] {
            QImage now = Take(window, name);
            std::swap(now, image);
            return now == image;
        })) << "the window never stood still";
        ASSERT_FALSE(image.isNull()) << "no picture taken";
        EXPECT_EQ(image.size(), WindowRect(window).size());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 8) << "the window looks blank";
        if (KeptIn().isEmpty() || HasFailure()) return;

        const QString kept = KeptIn() + "/" + name;
        const QImage old(kept);
        if (!old.isNull() && old.convertToFormat(QImage::Format_RGB32) == image) return;
        ASSERT_TRUE(QDir().mkpath(KeptIn())) << KeptIn().toStdString();
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(scratch_.filePath(name), kept)) << kept.toStdString();
    }

private:
    QTemporaryDir scratch_;
    QString samples_;
    bool ownSamples_ = false;
};

}  // namespace

// The player with a sample opened through its dialog (the bar's Play, Next and Previous lit)
// and the last frame of "Kopiowanie pliku" left in its strip.
TEST_F(Screenshots, ThePlayerWithAFileOpenAndAClipPlayed) {
    auto program = StartProgram("TulvexMP");
    const unsigned long window = FindWindow("Tulvex Multimedia Player");
    ASSERT_NE(window, 0u);
    Focus(window);
    ChooseFile(window, {"alt+p", "o"}, "tune.mp3");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return PlayLooksEnabled(window); })) << "the file did not open";

    // The strip, 272 x 60 at 8, 160 of the client area, until the clip has stopped on its
    // last frame: half a second apart, longer than any clip shows one frame.
    const auto strip = [&] { return PlayerPixels(window, 272, 60, 8, 160); };
    const QString empty = strip();
    Keys({"alt+a", "k"});
    QString last = empty;
    ASSERT_TRUE(WaitFor(
        [&] {
            testing_support::PumpFor(500);
            const QString now = strip();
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
TEST_F(Screenshots, ThePlaylistWithTheSamples) {
    auto program = StartProgram("Zolap");
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u);
    Focus(window);
    for (const char* name : {"chime.wav", "tune.mp3", "tune.mid"}) {
        ChooseFile(window, {"alt+m", "d"}, name);
        if (HasFatalFailure()) return;
    }
    const int menuBar = WindowRect(window).height() - 241;
    Tool("xdotool", {"mousemove", "--window", QString::number(window), "20",
                     QString::number(menuBar + 128 + 6), "click", "1"});
    // Away from the list, so that no pointer rests on it.
    Tool("xdotool", {"mousemove", "--window", QString::number(window), "100", "10"});
    Keep(window, "Zolap.png");
    program->kill();
    program->waitForFinished();
}
