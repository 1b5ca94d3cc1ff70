#pragma once

#include <QByteArray>

namespace mci {

// A look at a file's first bytes before the pipeline is built. Handing playbin a video sink
// costs a connection to the display server at once (about 60 ms per open on X11), whether
// or not the file has video; a file whose format can only hold audio is spared that.
class ContentSniff {
public:
    // `fileName` as the file system holds it.
    explicit ContentSniff(const QByteArray& fileName);

    // False only when the format is known and holds nothing but audio.
    bool MayHoldVideo() const { return mayHoldVideo_; }

private:
    bool mayHoldVideo_ = true;
};

}  // namespace mci
