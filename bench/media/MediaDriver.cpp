// bench_media_driver MODE FILE [SECONDS]
//
// Drives one file through the media layer, in a process of its own, as the benchmark's
// stand-in for a program using it:
//   open FILE           prints the milliseconds OpenElement took (GStreamer's start included)
//   play FILE           opens, plays to the end notification and exits (0 when it ended well)
//   sound FILE SECONDS  opens, stays stopped SECONDS, plays and prints the milliseconds from
//                       Play to the first sound on TULVEX_TEST_SINK's monitor
#include "SinkListener.h"
#include "mci/Mci.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QThread>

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

// Keeps the event loop turning (the layer's notifications arrive through it) until
// `done` holds or `ms` pass.
bool PumpUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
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
    if (!PumpUntil([&] { return probe.Started(); }, 5000)) return 1;
    PumpUntil([] { return false; }, stoppedSeconds * 1000);
    probe.Reset();
    const auto pressed = Clock::now();
    if (device->Play(nullptr) != mci::kOk) return 1;
    if (!PumpUntil([&] { return probe.HeardSound(); }, 15000)) return 1;
    std::printf("%.1f\n", MsSince(pressed, probe.FirstSoundAt()));
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "open") == 0) return OpenOnly(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "play") == 0) return PlayThrough(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "sound") == 0)
        return FirstSound(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: %s open|play FILE | sound FILE SECONDS\n", argv[0]);
    return 2;
}
