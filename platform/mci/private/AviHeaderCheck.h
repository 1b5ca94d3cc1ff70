#pragma once

#include "mci/Mci.h"

#include <QByteArray>

#include <cstdint>
#include <span>

namespace mci {

// A look at an AVI file's stream headers before the pipeline is built, for the values no real
// file declares and GStreamer cannot cope with. A video stream whose frame rate does not fit
// the caps' fractions (4294967295 frames a second, say) gets caps that nothing downstream
// accepts, and no element says so: the open would wait out its whole timeout. Such a file is
// refused at once as damaged. Only values beyond any writer are refused; anything merely
// unusual is left to the demuxer.
class AviHeaderCheck {
public:
    // `fileName` as the file system holds it, already known to be a readable regular file.
    explicit AviHeaderCheck(const QByteArray& fileName);

    // kOk, or kErrNotMediaFile for an AVI file declaring an impossible frame rate.
    Result Check() const { return result_; }

    // Whether `head`, a file's first bytes, is an AVI file with a stream header the demuxer
    // must not see. Stops at the end of `head`; anything that is not AVI passes.
    static bool Absurd(std::span<const std::uint8_t> head);

private:
    Result result_ = kOk;
};

}  // namespace mci
