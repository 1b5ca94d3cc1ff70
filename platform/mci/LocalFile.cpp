#include "LocalFile.h"

#include "GstPtr.h"

#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace mci {

namespace {

// "scheme://..." that is not a file on disk: someone handed us a URL.
bool LooksLikeUrl(const QByteArray& name) {
    static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return url.match(QString::fromLatin1(name)).hasMatch();
}

// Permission checks by access() are meaningless for root; opening is the real test.
bool CanRead(const QByteArray& bytes) {
    const int fd = ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

Result LocalFile::Check() const {
    if (bytes_.isEmpty()) return kErrFileNotFound;
    struct stat st {};
    if (::stat(bytes_.constData(), &st) != 0) {
        if (errno == EACCES) return kErrCannotReadFile;
        return LooksLikeUrl(bytes_) ? kErrNotLocalFile : kErrFileNotFound;
    }
    if (S_ISDIR(st.st_mode)) return kErrIsDirectory;
    // A pipe or device would block the source element or stream forever.
    if (!S_ISREG(st.st_mode)) return kErrNotMediaFile;
    if (!CanRead(bytes_)) return kErrCannotReadFile;
    if (st.st_size == 0) return kErrEmptyFile;
    return kOk;
}

std::string LocalFile::Uri() const {
    GError* raw = nullptr;
    GstPtr<gchar> uri(gst_filename_to_uri(bytes_.constData(), &raw));
    GstPtr<GError> error(raw);
    return uri ? std::string(uri.get()) : std::string();
}

}  // namespace mci
