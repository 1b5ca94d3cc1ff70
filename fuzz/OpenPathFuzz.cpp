// libFuzzer target: the media layer's whole open path on any bytes, written to a file under
// each of the extensions the player's dialog offers in turn. The file either opens (and is
// then played for a moment, stopped and closed) or fails with one of the layer's codes; a
// crash in our code or in a GStreamer element reached through it is a finding, and so is a
// code the layer does not know or an open that lasts longer than its own timeout.
//
// The media library it links is built with FuzzSinkChoice.cpp as its sink choice: fake sinks only.
#include "app/StartupTuning.h"
#include "mci/Mci.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kExtensions[] = {".wav", ".mp3", ".mid", ".rmi", ".avi",
                                       ".mpg", ".mov", ".wmv", ".wma", ".asf"};

QTemporaryDir* dir = nullptr;
QCoreApplication* app = nullptr;

void PlayBriefly(mci::Device& device) {
    QObject receiver;
    if (device.Play(&receiver) != mci::kOk) return;
    QElapsedTimer timer;
    timer.start();
    mci::Mode mode = mci::Mode::Playing;
    while (timer.elapsed() < 150 && device.GetMode(mode) == mci::kOk &&
           mode == mci::Mode::Playing) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    std::uint64_t position = 0;
    device.GetPosition(position);
    device.Stop();
    device.SeekToStart();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InstallStartupTuning();
    app = new QCoreApplication(*argc, *argv);
    dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/open-path-fuzz-XXXXXX"));
    if (!dir->isValid()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the extension, so the corpus can keep one for each file.
    if (size == 0) return 0;
    const char* extension = kExtensions[data[0] % std::size(kExtensions)];
    const QString path = dir->filePath(QStringLiteral("input") + QLatin1String(extension));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    std::unique_ptr<mci::Device> device;
    QString text;
    QElapsedTimer timer;
    timer.start();
    const mci::Result r = mci::OpenElement(path, false, device, &text);
    if (timer.elapsed() > 25000) {
        std::fprintf(stderr, "open took %lld ms\n", static_cast<long long>(timer.elapsed()));
        std::abort();
    }
    if (r != mci::kOk) {
        QString known;
        if (!mci::GetErrorString(r, known) || device) std::abort();
        return 0;
    }
    PlayBriefly(*device);
    if (device->Close() != mci::kOk) std::abort();
    return 0;
}
