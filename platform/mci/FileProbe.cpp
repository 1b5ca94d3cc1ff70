#include "FileProbe.h"

#include "AviHeaderCheck.h"
#include "AviIndexCheck.h"
#include "ContentSniff.h"
#include "GstPtr.h"
#include "Log.h"
#include "MidiFileCheck.h"
#include "MidiSource.h"

#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace mci {

static_assert(FileProbe::kHeadBytes >= AviHeaderCheck::kHeadBytes);
static_assert(FileProbe::kHeadBytes >= ContentSniff::kHeadBytes);

namespace {

// "scheme://..." that is not a file on disk: someone handed us a URL.
bool LooksLikeUrl(const QByteArray& name) {
    static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return url.match(QString::fromLatin1(name)).hasMatch();
}

}  // namespace

FileProbe::FileProbe(QByteArray fileName) : name_(std::move(fileName)) {
    result_ = Probe();
}

Result FileProbe::Probe() {
    if (name_.isEmpty()) return kErrFileNotFound;
    struct stat st {};
    if (::stat(name_.constData(), &st) != 0) {
        if (errno == EACCES) return kErrCannotReadFile;
        return LooksLikeUrl(name_) ? kErrNotLocalFile : kErrFileNotFound;
    }
    if (S_ISDIR(st.st_mode)) return kErrIsDirectory;
    // A pipe or device would block the source element or stream forever: it is refused from
    // its type, never opened.
    if (!S_ISREG(st.st_mode)) return kErrNotMediaFile;
    // Permission checks by access() are meaningless for root; opening is the real test. Not
    // blocking, should a pipe have taken the file's place since the stat.
    const int fd = ::open(name_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return kErrCannotReadFile;
    const Result result = ReadFrom(fd);
    ::close(fd);
    return result;
}

Result FileProbe::ReadFrom(int fd) {
    // What was opened, which need not be what the stat saw a moment before.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return kErrNotMediaFile;
    if (st.st_size == 0) return kErrEmptyFile;
    size_ = std::uint64_t(st.st_size);
    ReadOn(fd, kHeadBytes);
    // An AVI file's index lies after its stream data; only it is read.
    if (const auto place = AviIndexCheck::Locate(Head(), size_)) {
        std::vector<std::uint8_t> index;
        if (const auto body = AviIndexCheck::Read(fd, *place, index))
            aviIndexDamaged_ = AviIndexCheck::Damaged(*place, *body);
        if (aviIndexDamaged_) qCDebug(lcOpen) << "AVI index cannot describe the stream data";
    }
    // A MIDI file is checked whole (MidiSource); one too large to be a song is refused unread.
    if (MidiFileCheck::LooksLikeMidi(bytes_) && size_ <= MidiSource::kMaxBytes)
        ReadOn(fd, MidiSource::kMaxBytes);
    return kOk;
}

// On from what was read, up to `limit` bytes or the size the file had when opened: a file
// growing meanwhile is read as it was.
void FileProbe::ReadOn(int fd, std::uint64_t limit) {
    std::size_t have = bytes_.size();
    bytes_.resize(std::size_t(std::min(limit, size_)));
    while (have < bytes_.size()) {
        const ssize_t got = ::read(fd, bytes_.data() + have, bytes_.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // cut short meanwhile, or unreadable: the pipeline will say
        have += std::size_t(got);
    }
    bytes_.resize(have);
}

std::span<const std::uint8_t> FileProbe::Head() const {
    return std::span(bytes_).first(std::min(bytes_.size(), kHeadBytes));
}

std::string FileProbe::Uri() const {
    GError* raw = nullptr;
    GstPtr<gchar> uri(gst_filename_to_uri(name_.constData(), &raw));
    GstPtr<GError> error(raw);
    return uri ? std::string(uri.get()) : std::string();
}

}  // namespace mci
