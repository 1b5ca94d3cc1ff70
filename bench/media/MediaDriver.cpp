// bench_media_driver MODE FILE [SECONDS]
//
// Drives one file through the media layer, in a process of its own, as the benchmark's
// stand-in for a program using it:
//   open FILE           prints the milliseconds OpenElement took (GStreamer's start included)
//   play FILE           opens, plays to the end notification and exits (0 when it ended well)
//   sound FILE SECONDS  opens, stays stopped SECONDS, plays and prints the milliseconds from
//                       Play to the first sound on TULVEX_TEST_SINK's monitor
#include "SinkListener.h"
#include "app/StartupTuning.h"
#include "mci/Mci.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Runs the event loop (the layer's notifications arrive through it) until `done` holds or
// `ms` pass. It sleeps in between: the listener wakes it when it hears something, so the
// driver adds no wake-ups of its own to what is measured.
bool RunLoopUntil(SinkListener* probe, const std::function<bool()>& done, int ms) {
    if (done()) return true;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done()) loop.quit();
    };
    if (probe)
        probe->OnChange([&] { QMetaObject::invokeMethod(&loop, check, Qt::QueuedConnection); });
    // Once more inside the loop: the change may have come before the listener was set.
    QMetaObject::invokeMethod(&loop, check, Qt::QueuedConnection);
    loop.exec();
    if (probe) probe->OnChange(nullptr);
    return done();
}

// Waits with the loop running, for as long as `ms`.
void RunLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ends the event loop it is given when the play request it was named in ends.
class Receiver : public QObject {
public:
    explicit Receiver(QEventLoop* loop = nullptr) : loop_(loop) {}
    std::optional<mci::NotifyResult> result;

protected:
    bool event(QEvent* event) override {
        if (event->type() != mci::NotifyEvent::Type()) return QObject::event(event);
        result = static_cast<mci::NotifyEvent*>(event)->result;
        if (loop_) loop_->quit();
        return true;
    }

private:
    QEventLoop* loop_;
};

std::unique_ptr<mci::Device> Open(const char* file, double* ms = nullptr) {
    std::unique_ptr<mci::Device> device;
    QString text;
    const auto start = Clock::now();
    const mci::Result result = mci::OpenElement(QString::fromLocal8Bit(file), false, device, &text);
    if (ms) *ms = MsSince(start);
    if (result != mci::kOk) std::fprintf(stderr, "open %s: %s\n", file, qPrintable(text));
    return device;
}

int OpenOnly(const char* file) {
    double ms = 0;
    if (!Open(file, &ms)) return 1;
    std::printf("%.1f\n", ms);
    return 0;
}

int PlayThrough(const char* file) {
    auto device = Open(file);
    if (!device) return 1;
    // The loop sleeps until the layer posts something, as a program's would: this figure is
    // the layer's cost, so the driver must add none of its own.
    QEventLoop loop;
    Receiver receiver(&loop);
    if (device->Play(&receiver) != mci::kOk) return 1;
    loop.exec();
    return receiver.result == mci::NotifyResult::Successful ? 0 : 1;
}

int FirstSound(const char* file, int stoppedSeconds) {
    const char* sink = std::getenv("TULVEX_TEST_SINK");
    if (!sink) {
        std::fprintf(stderr, "needs the test sound server (scripts/test-env.sh)\n");
        return 1;
    }
    auto device = Open(file);
    if (!device) return 1;
    SinkListener probe(std::string(sink) + ".monitor", SinkListener::kSoftest);
    const auto started = [&] { return probe.Started(); };
    if (!RunLoopUntil(&probe, started, 5000)) return 1;
    RunLoopFor(stoppedSeconds * 1000);
    probe.Reset();
    const auto pressed = Clock::now();
    if (device->Play(nullptr) != mci::kOk) return 1;
    const auto heard = [&] { return probe.HeardSound(); };
    if (!RunLoopUntil(&probe, heard, 15000)) return 1;
    std::printf("%.1f\n", MsSince(pressed, probe.FirstSoundAt()));
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // As the programs start: the figures are the layer's as it ships.
    InstallStartupTuning();
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "open") == 0) return OpenOnly(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "play") == 0) return PlayThrough(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "sound") == 0)
        return FirstSound(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: %s open|play FILE | sound FILE SECONDS\n", argv[0]);
    return 2;
}
