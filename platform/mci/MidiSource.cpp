#include "MidiSource.h"

#include "GstPtr.h"
#include "MidiFileCheck.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <span>

namespace mci {

namespace {

// The parser loads a whole song into memory; a "MIDI file" beyond this is no song.
constexpr qint64 kMaxMidiBytes = 64 << 20;
constexpr qint64 kHeadBytes = 12;

std::span<const std::uint8_t> AsBytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())};
}

bool WriteAll(int fd, const QByteArray& data) {
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, std::size_t(data.size() - done));
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

MidiSource::MidiSource(const QByteArray& fileName) {
    // By its bytes: a name need not decode as text.
    const int fd = ::open(fileName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // the pipeline reports why
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    if (!MidiFileCheck::LooksLikeMidi(AsBytes(file.peek(kHeadBytes)))) return;
    if (file.size() > kMaxMidiBytes) {
        result_ = kErrNotMediaFile;
        return;
    }
    const QByteArray bytes = file.readAll();
    const MidiFileCheck::Outcome outcome = MidiFileCheck::Check(AsBytes(bytes));
    if (outcome.verdict != MidiFileCheck::Verdict::Playable) {
        result_ = kErrNotMediaFile;
        return;
    }
    if (outcome.begin == 0 && outcome.end == std::size_t(bytes.size())) return;
    MakeCopy(bytes.mid(qsizetype(outcome.begin), qsizetype(outcome.end - outcome.begin)));
}

// Without a copy the parser refuses such a file cleanly, so a failure here costs only that.
void MidiSource::MakeCopy(const QByteArray& smf) {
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
