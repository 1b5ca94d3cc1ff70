// bench_playlist MODE ARGS
//
// The playlist player's real window (its shipped layout, list box and media player), driven
// in a process of its own:
//   add N               appends N entries one by one to the window's list; prints the mean
//                       microseconds per entry and the peak RSS in MB before and after
//   add-peer N          the same into a plain QListWidget of the same size and row height
//   pick N FILE COUNT   fills the list with N entries naming FILE, then gives COUNT picks by
//                       keyboard (Down from the top, then End and Home in turn); prints the
//                       mean milliseconds per pick for the Down and the End/Home picks, and
//                       the peak RSS in MB
//   sound FILE          one entry naming FILE, picked with the mouse; prints the milliseconds
//                       from the click to the first sound on TULVEX_TEST_SINK's monitor
//   peer-sound FILE     gst-play-1.0 started on FILE; the milliseconds from its start to the
//                       first sound on the same monitor
#include "SinkListener.h"
#include "Unit1.h"
#include "app/Application.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

void Settle() {
    PumpUntil([] { return false; }, 200);
}

TForm1* ShowWindow(int& argc, char** argv) {
    Application->Initialize(argc, argv);
    auto* form = new TForm1(Application);
    form->Show();
    form->Window()->activateWindow();
    PumpUntil([&] { return QApplication::activeWindow() == form->Window(); }, 2000);
    Settle();
    return form;
}

std::string Monitor() {
    const char* sink = std::getenv("TULVEX_TEST_SINK");
    return sink ? std::string(sink) + ".monitor" : std::string();
}

int Add(TForm1* form, int n) {
    const double before = PeakRssMb();
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i)
        form->ListBox1->Items()->Add(QStringLiteral("/home/user/Muzyka/utwor %1.mp3").arg(i));
    const double ms = MsSince(start);
    Settle();  // the view lays out what it shows
    std::printf("%.2f %.1f %.1f\n", ms * 1000.0 / n, before, PeakRssMb());
    return 0;
}

int AddPeer(int n) {
    QListWidget list;
    list.setGeometry(512, 382, 193, 113);
    list.setUniformItemSizes(true);
    list.show();
    Settle();
    const double before = PeakRssMb();
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("/home/user/Muzyka/utwor %1.mp3").arg(i));
        item->setSizeHint(QSize(0, 13));
        list.addItem(item);
    }
    const double ms = MsSince(start);
    Settle();
    std::printf("%.2f %.1f %.1f\n", ms * 1000.0 / n, before, PeakRssMb());
    return 0;
}

int Pick(TForm1* form, int n, const char* file, int count) {
    for (int i = 0; i < n; ++i) form->ListBox1->Items()->Add(QString::fromLocal8Bit(file));
    auto* view = qobject_cast<QListView*>(form->ListBox1->Widget());
    view->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 6));
    form->MediaPlayer1->Stop();
    Settle();
    auto time = [&](int picks, const std::function<Qt::Key(int)>& key) {
        const auto start = Clock::now();
        for (int i = 0; i < picks; ++i) QTest::keyClick(view, key(i));
        return MsSince(start) / picks;
    };
    const int down = std::min(count / 2, n - 1);
    const double downMs = time(down, [](int) { return Qt::Key_Down; });
    const double jumpMs =
        n > 1 ? time(count - down, [](int i) { return i % 2 ? Qt::Key_Home : Qt::Key_End; }) : 0;
    if (!form->MediaPlayer1->DeviceOpen()) {
        std::fprintf(stderr, "the last pick left no device open\n");
        return 1;
    }
    std::printf("%.2f %.2f %.1f\n", downMs, jumpMs, PeakRssMb());
    return 0;
}

int Sound(TForm1* form, const char* file) {
    SinkListener listener(Monitor(), SinkListener::kSoftest);
    if (!PumpUntil([&] { return listener.Started(); }, 5000)) return 1;
    form->ListBox1->Items()->Add(QString::fromLocal8Bit(file));
    auto* view = qobject_cast<QListView*>(form->ListBox1->Widget());
    Settle();
    listener.Reset();
    const auto clicked = Clock::now();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 6));
    if (!PumpUntil([&] { return listener.HeardSound(); }, 10000)) return 1;
    std::printf("%.1f\n", MsSince(clicked, listener.FirstSoundAt()));
    return 0;
}

int PeerSound(const char* file) {
    SinkListener listener(Monitor(), SinkListener::kSoftest);
    if (!PumpUntil([&] { return listener.Started(); }, 5000)) return 1;
    Settle();
    listener.Reset();
    QProcess peer;
    peer.setStandardOutputFile(QProcess::nullDevice());
    peer.setStandardErrorFile(QProcess::nullDevice());
    const auto started = Clock::now();
    peer.start("gst-play-1.0", {"--no-interactive", "--audiosink=pulsesink", file});
    const bool heard = PumpUntil([&] { return listener.HeardSound(); }, 10000);
    peer.kill();
    peer.waitForFinished();
    if (!heard) return 1;
    std::printf("%.1f\n", MsSince(started, listener.FirstSoundAt()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_playlist add|add-peer|pick|sound|peer-sound ...\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "add-peer" || mode == "peer-sound") {
        QApplication app(argc, argv);
        return mode == "add-peer" ? AddPeer(std::atoi(argv[2])) : PeerSound(argv[2]);
    }
    if (Monitor().empty() && (mode == "sound")) {
        std::fprintf(stderr, "needs the test sound server (scripts/test-env.sh)\n");
        return 1;
    }
    // A file that cannot be opened would stop a pick at the error box.
    if ((mode == "sound" || mode == "pick") && argc >= 3) {
        const char* file = mode == "sound" ? argv[2] : (argc >= 4 ? argv[3] : "");
        if (!QFileInfo::exists(QString::fromLocal8Bit(file))) {
            std::fprintf(stderr, "no such file: %s\n", file);
            return 1;
        }
    }
    TForm1* form = ShowWindow(argc, argv);
    if (mode == "add") return Add(form, std::atoi(argv[2]));
    if (mode == "pick" && argc >= 5)
        return Pick(form, std::atoi(argv[2]), argv[3], std::atoi(argv[4]));
    if (mode == "sound") return Sound(form, argv[2]);
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
