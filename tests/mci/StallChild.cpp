// mci_stall_child FILE
//
// Plays FILE through the media layer in a process of its own, so that a test can stop and
// continue the whole process. Writes "pos N" (the device's position, in its own units) ten
// times a second while it plays, "end R" when the play request ends (R: 0 done, 3 failed,
// others as NotifyResult counts) and exits; "open-failed" if the file did not open.
#include "EndPrinter.h"
#include "app/StartupTuning.h"
#include "mci/Mci.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    InstallStartupTuning();
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    std::unique_ptr<mci::Device> device;
    if (mci::OpenElement(QString::fromLocal8Bit(argv[1]), false, device) != mci::kOk) {
        std::printf("open-failed\n");
        return 1;
    }
    EndPrinter receiver;
    if (device->Play(&receiver) != mci::kOk) return 1;
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        std::uint64_t position = 0;
        device->GetPosition(position);
        std::printf("pos %llu\n", static_cast<unsigned long long>(position));
        std::fflush(stdout);
    });
    report.start(100);
    const int status = app.exec();
    device->Close();
    return status;
}
