#include "MidiSource.h"

#include "GstPtr.h"
#include "Log.h"
#include "MidiFileCheck.h"

#include <QByteArray>

#include <sys/mman.h>
#include <unistd.h>

namespace mci {

namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n <= 0) return false;
        data = data.subspan(std::size_t(n));
    }
    return true;
}

}  // namespace

MidiSource::MidiSource(const FileProbe& file) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    if (!MidiFileCheck::LooksLikeMidi(bytes)) return;
    midi_ = true;
    if (file.Size() > kMaxBytes) {
        result_ = kErrNotMediaFile;
        return;
    }
    const MidiFileCheck::Outcome outcome = MidiFileCheck::Check(bytes);
    if (outcome.verdict != MidiFileCheck::Verdict::Playable) {
        // A file of far more tracks than its events need is no song anyone wrote: damaged.
        result_ = kErrNotMediaFile;
        qCDebug(lcOpen) << "MIDI file refused:"
                        << (outcome.verdict == MidiFileCheck::Verdict::TooManyTracks
                                ? "more tracks than the parser can follow in time"
                                : "damaged");
        return;
    }
    if (outcome.begin == 0 && outcome.end == bytes.size()) return;
    MakeCopy(bytes.subspan(outcome.begin, outcome.end - outcome.begin));
}

// Without a copy the parser refuses such a file cleanly, so a failure here costs only that.
void MidiSource::MakeCopy(std::span<const std::uint8_t> smf) {
    const int fd = ::memfd_create("tulvex-midi", MFD_CLOEXEC);
    if (fd < 0) return;
    auto owner = std::shared_ptr<const void>(new int(fd), [](const void* p) {
        const int* held = static_cast<const int*>(p);
        ::close(*held);
        delete held;
    });
    if (!WriteAll(fd, smf)) return;
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    GstPtr<gchar> uri(gst_filename_to_uri(path.constData(), nullptr));
    if (!uri) return;
    uri_ = uri.get();
    backing_ = std::move(owner);
}

}  // namespace mci
