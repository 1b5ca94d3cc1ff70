// mci_door_child FILE
//
// The media layer's door alone, as the programs link it: opens FILE, which loads the media
// module from beside the program's folder, and plays it to its end. Writes "mapped-before N"
// (N: how many GStreamer libraries the process had mapped before the open), then "open R TEXT"
// and exits 0 when the open fails (R its result, TEXT the layer's text for it), else "end R"
// when the play ends (R: 0 done).
#include "EndPrinter.h"
#include "mci/Mci.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

int GStreamerLibrariesMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return -1;
    return int(maps.readAll().count("/libgstreamer-1.0.so"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    std::printf("mapped-before %d\n", GStreamerLibrariesMapped());
    std::unique_ptr<mci::Device> device;
    QString text;
    const mci::Result r = mci::OpenElement(QString::fromLocal8Bit(argv[1]), false, device, &text);
    if (r != mci::kOk) {
        std::printf("open %u %s\n", r, qPrintable(text));
        return 0;
    }
    EndPrinter receiver;
    if (const mci::Result played = device->Play(&receiver)) {
        std::printf("play %u\n", played);
        return 0;
    }
    return app.exec();
}
