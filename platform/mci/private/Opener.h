#pragma once

#include "Pipeline.h"
#include "SinkChoice.h"
#include "mci/Mci.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mci {

class FileFeed;

// Builds a pipeline for one URI and takes it to PAUSED, choosing the outputs: the sound
// output that worked last time first, the other one next; and, when no sound output opens
// at all, a video may still be watched in silence (an audio-only file fails instead, since
// playing it silently would only look like a fault).
class Opener {
public:
    // `mayHoldVideo` false spares the display connection for a file that can only hold audio.
    Opener(std::string uri, bool mayHoldVideo, VideoOutputMaker videoOutput)
        : uri_(std::move(uri)), wantVideo_(mayHoldVideo), videoOutput_(std::move(videoOutput)) {}

    // Kept by every pipeline built, for as long as it lives: what the URI names.
    void Retain(std::shared_ptr<const void> source) { source_ = std::move(source); }
    // A WAV whose sound the parser cannot reach by its sizes (WavLayout): it is read to the
    // end of the file, and lasts `lengthNs`.
    void ReadWavToEnd(std::int64_t lengthNs) { wavLengthNs_ = lengthNs; }
    // What every pipeline built reads instead of what the URI names; null: the URI's file.
    void Feed(std::shared_ptr<const FileFeed> feed) { feed_ = std::move(feed); }
    Result Run();
    std::unique_ptr<Pipeline> Take() { return std::move(pipeline_); }
    // What makes the code's text specific (the missing decoders), or empty.
    const QString& Detail() const { return detail_; }

private:
    Result Attempt(SinkChoice::Audio audio);
    Result Classify(const BusFacts& facts, bool midi);

    std::string uri_;
    bool wantVideo_;
    VideoOutputMaker videoOutput_;
    std::shared_ptr<const void> source_;
    std::optional<std::int64_t> wavLengthNs_;
    std::shared_ptr<const FileFeed> feed_;
    std::unique_ptr<Pipeline> pipeline_;
    QString detail_;
};

}  // namespace mci
