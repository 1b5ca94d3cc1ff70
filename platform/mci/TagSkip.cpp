#include "TagSkip.h"

#include "Id3v2Stack.h"
#include "Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace mci {

TagSkip::TagSkip(const QByteArray& fileName, const FileProbe& file) {
    if (!ByteReader(file.Head()).Matches(0, "ID3")) return;
    // Not blocking, should a pipe have taken the file's place since the probe.
    const int fd = ::open(fileName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        return;  // the pipeline's own open will say what is wrong
    }
    std::array<std::uint8_t, 10> header{};
    const Id3v2Stack stack = Id3v2Stack::Walk([&](std::uint64_t at) {
        ssize_t got = -1;
        do {
            got = ::pread(fd, header.data(), header.size(), off_t(at));
        } while (got < 0 && errno == EINTR);
        return got == ssize_t(header.size()) ? ByteReader(header, at) : ByteReader();
    });
    const std::uint64_t size = std::uint64_t(st.st_size);
    if (!stack.tooMany && stack.end < size) {
        following_.resize(std::size_t(std::min<std::uint64_t>(kFollowingBytes, size - stack.end)));
        ssize_t got = -1;
        do {
            got = ::pread(fd, following_.data(), following_.size(), off_t(stack.end));
        } while (got < 0 && errno == EINTR);
        following_.resize(got > 0 ? std::size_t(got) : 0);
    }
    qCDebug(lcOpen) << "ID3v2:" << stack.tags << "tags," << stack.end << "bytes"
                    << (stack.tooMany ? "and more" : "");
    if (stack.tooMany) {
        ::close(fd);
        result_ = kErrNotMediaFile;
        return;
    }
    // A tag that claims more than the file holds is the demuxer's to refuse: it reads only
    // what is there.
    if ((stack.tags <= kPlainTags && stack.end <= kPlainBytes) || stack.end >= size) {
        ::close(fd);
        return;
    }
    feed_ = std::make_shared<const FileFeed>(fd, stack.end, size);
}

}  // namespace mci
