// mci_memory_child HEADROOM_MB REPEAT FILE
//
// Opens FILE through the media layer in a process of its own whose address space is limited
// (RLIMIT_AS) to what it holds as main begins plus HEADROOM_MB: opens and closes it REPEAT
// times, then opens it once more and plays it to its end. Writes "open R TEXT" and exits 0
// when an open fails (R its result, TEXT the layer's text for it), else "end R" when the play
// ends (R: 0 done); "no-limit" if the limit cannot be set. A crash is the process's signal.
#include "EndPrinter.h"
#include "app/StartupTuning.h"
#include "mci/Mci.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

// Bytes of address space the process holds now.
unsigned long long AddressSpace() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    // Before anything else, as `prlimit` sets it: start-up sees the limit too.
    const unsigned long long held = AddressSpace();
    const rlimit limit{held + (std::stoull(argv[1]) << 20), RLIM_INFINITY};
    if (held == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
        std::printf("no-limit\n");
        return 1;
    }
    InstallStartupTuning();
    QCoreApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[3]);
    std::unique_ptr<mci::Device> device;
    for (int i = 0, repeat = std::stoi(argv[2]); i <= repeat; ++i) {
        QString text;
        if (const mci::Result r = mci::OpenElement(file, false, device, &text)) {
            std::printf("open %u %s\n", r, qPrintable(text));
            return 0;
        }
        if (i < repeat) device->Close();
    }
    EndPrinter receiver;
    if (device->Play(&receiver) != mci::kOk) return 1;
    const int status = app.exec();
    device->Close();
    return status;
}
