#include "Opener.h"

#include "GstPtr.h"
#include "Log.h"
#include "SoundFont.h"
#include "WaitCost.h"

#include <array>
#include <atomic>

namespace mci {

namespace {

constexpr std::chrono::milliseconds kOpenTimeout{10000};

// Process-wide: the sound output that opened last, tried first next time.
std::atomic<SinkChoice::Audio> preferred{SinkChoice::Audio::Pulse};

SinkChoice::Audio Other(SinkChoice::Audio audio) {
    return audio == SinkChoice::Audio::Pulse ? SinkChoice::Audio::Alsa : SinkChoice::Audio::Pulse;
}

bool SynthesiserInstalled() {
    GstPtr<GstElementFactory> factory(gst_element_factory_find("fluiddec"));
    return factory != nullptr;
}

}  // namespace

Result Opener::Run() {
    const SinkChoice::Audio first = preferred;
    for (SinkChoice::Audio audio : std::array{first, Other(first)}) {
        const Result result = Attempt(audio);
        if (result == kOk) preferred = audio;
        if (result != kErrNoSoundOutput) return result;
    }
    if (Attempt(SinkChoice::Audio::Discard) == kOk && pipeline_->VideoStreams() > 0) return kOk;
    pipeline_.reset();
    detail_.clear();
    return kErrNoSoundOutput;
}

Result Opener::Attempt(SinkChoice::Audio audio) {
    pipeline_.reset();
    detail_.clear();
    Pipeline::Sinks sinks;
    sinks.audio = SinkChoice::MakeAudio(audio);
    if (!sinks.audio) return kErrNoSoundOutput;
    if (wantVideo_ && videoOutput_.waylandDisplay) {
        sinks.video = SinkChoice::MakeWaylandVideo(videoOutput_.waylandDisplay);
        if (sinks.video) sinks.videoOutput = videoOutput_;
    }
    // Where no output of ours can take the picture, the sink makes a window of its own.
    if (wantVideo_ && !sinks.video) sinks.video = SinkChoice::MakeVideo();
    const bool shown = sinks.video != nullptr;
    if (!shown) sinks.video = SinkChoice::MakePlaceholder();
    if (shown && !sinks.videoOutput && !videoOutput_.waylandDisplay)
        sinks.videoOutput = videoOutput_;

    sinks.soundOnly = !wantVideo_;
    auto pipeline = std::make_unique<Pipeline>(uri_, std::move(sinks), feed_);
    pipeline->Retain(source_);
    if (wavLengthNs_) pipeline->ReadWavToEnd(*wavLengthNs_);
    if (!pipeline->Valid()) {
        detail_ = QStringLiteral("parsebin");
        return kErrMissingDecoder;
    }
    const WaitCost cost;
    switch (pipeline->Start(kOpenTimeout)) {
        case Pipeline::Preroll::TimedOut:
            qCWarning(lcOpen) << "the open ran out of time after" << cost.Wall().count() << "ms,"
                              << cost.Cpu().count() << "ms of CPU," << cost.BytesRead()
                              << "bytes read";
            // A drive that is slow is worth another try; a parser going round on the file
            // will go round again.
            return cost.Busy() ? kErrNotMediaFile : kErrOpenTimeout;
        case Pipeline::Preroll::Failed:
            // Pictures alone, where the first bytes promised sound: open it to show them.
            if (!wantVideo_ && pipeline->VideoStreams() > 0) {
                wantVideo_ = true;
                return Attempt(audio);
            }
            return Classify(pipeline->Bus().Facts(), pipeline->IsMidi());
        case Pipeline::Preroll::Ready:
            break;
    }
    if (pipeline->VideoStreams() + pipeline->AudioStreams() == 0) {
        return Classify(pipeline->Bus().Facts(), pipeline->IsMidi());
    }
    if (pipeline->VideoStreams() > 0 && !shown) {
        if (wantVideo_) return kErrNoVideoOutput;
        // The first bytes looked like audio only, yet there is video: open it properly.
        wantVideo_ = true;
        return Attempt(audio);
    }
    pipeline_ = std::move(pipeline);
    return kOk;
}

Result Opener::Classify(const BusFacts& facts, bool midi) {
    // The synthesiser is installed and still says it is missing: the soundfont it was given
    // (found whole before the open) failed to load.
    if (midi && SynthesiserInstalled() &&
        (!facts.missing.isEmpty() || (facts.firstError.domain == GST_CORE_ERROR &&
                                      facts.firstError.code == GST_CORE_ERROR_MISSING_PLUGIN))) {
        detail_ = SoundFont::Damaged(SoundFont::Find());
        return kErrSoundFont;
    }
    if (!facts.missing.isEmpty()) {
        detail_ = facts.missing.join(QStringLiteral(", "));
        return kErrMissingDecoder;
    }
    const BusError& e = facts.firstError;
    if (e.fromAudioSink) return kErrNoSoundOutput;
    if (e.fromVideoSink) return kErrNoVideoOutput;
    if (e.domain == GST_CORE_ERROR && e.code == GST_CORE_ERROR_MISSING_PLUGIN)
        return kErrMissingDecoder;
    if (e.domain == GST_STREAM_ERROR) {
        return e.code == GST_STREAM_ERROR_CODEC_NOT_FOUND ? kErrMissingDecoder : kErrNotMediaFile;
    }
    if (e.domain == GST_RESOURCE_ERROR) {
        if (e.code == GST_RESOURCE_ERROR_NOT_FOUND) return kErrFileNotFound;
        if (e.code == GST_RESOURCE_ERROR_OPEN_READ || e.code == GST_RESOURCE_ERROR_READ)
            return kErrCannotReadFile;
        return kErrHardware;
    }
    return kErrNotMediaFile;
}

}  // namespace mci
