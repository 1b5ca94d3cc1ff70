#pragma once

#include "BusRelay.h"
#include "GstPtr.h"
#include "StallWatch.h"
#include "mci/Mci.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mci {

class FileFeed;

// One pipeline (a parser, and for each kind of stream it shows a chain to its sink) and its
// bus, with the blocking operations the device's commands are built from. Every wait is bounded;
// the GUI thread calls everything here.
class Pipeline {
public:
    struct Sinks {
        GstPtr<GstElement> audio;
        GstPtr<GstElement> video;
        VideoOutputMaker videoOutput;  // the window the video sink draws into; may be empty
        // The file shows no picture: decoder and sound sink with nothing between (a picture
        // found after all is counted, and goes to `video`, a placeholder then).
        bool soundOnly = false;
    };
    enum class Preroll { Ready, Failed, TimedOut };

    // With a `feed`, the pipeline reads what it feeds instead of what `uri` names; Uri() is
    // still the file's.
    Pipeline(const std::string& uri, Sinks sinks, std::shared_ptr<const FileFeed> feed = {});
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    bool Valid() const { return root_ != nullptr; }
    const std::string& Uri() const { return uri_; }
    // Keeps what the URI names (an in-memory copy) until the pipeline is gone: the source
    // element opens it again whenever the pipeline leaves READY.
    void Retain(std::shared_ptr<const void> source) { source_ = std::move(source); }
    BusRelay& Bus() { return *bus_; }
    // Before Start: the WAV parser is to read the sound to the end of the file, past sizes it
    // would cut, and the sound lasts `lengthNs` (the parser then tells no duration).
    void ReadWavToEnd(std::int64_t lengthNs) { wavLengthNs_ = lengthNs; }
    // The length the layer measured for the parser, if it did.
    std::optional<std::int64_t> KnownLength() const { return wavLengthNs_; }

    // Takes the pipeline to PAUSED and waits for its first frame (or sample) or its error.
    Preroll Start(std::chrono::milliseconds timeout);
    // Requests a state; with `wait`, blocks until the pipeline is there (bounded).
    bool SetState(GstState state, bool wait);
    // The sound sink's first PLAYING after its stream was made (by the way from READY to
    // PAUSED) starts late by as long as it sat paused since; a moment is no matter.
    bool StartsLate() const;
    // The end of the stream has reached the sound sink, the sound before it not all heard: on
    // PLAYING the sink would tell its end at once, the rest unplayed.
    bool SoundSinkHoldsEnd() const;
    // Where a seek lands: exactly there, or on the key frame before it (no frames decoded
    // but that one, and one is shown even where the demuxer misjudges the time).
    enum class Landing { Exact, KeyFrameBefore };
    // A flushing seek while halted; waits until the new position is shown.
    bool Seek(std::int64_t ns, Landing landing = Landing::Exact);
    // Moves `frames` video frames forward while halted and waits until the last is shown.
    bool Step(std::uint32_t frames);
    void Shutdown();
    // Linear, 1 as the file has it. The sound sink's own volume where it has one (the sound
    // server's stream volume, so no element is added to the chain for it).
    void SetVolume(double linear);
    // Shows the video's window again if the user closed it.
    void ShowVideoWindow();
    // The device has dealt with a stand-still the bus reported; the next one is reported too.
    void StallHandled() { stallWatch_->Rearm(); }

    int VideoStreams() const;
    int AudioStreams() const;
    bool IsMidi() const { return midi_; }
    // MPEG audio without a container (MP3, MP2): its length may be in no header.
    bool IsMpegAudio() const { return mpegAudio_; }
    // WAV holding ADPCM blocks, whose parser misjudges the duration.
    bool IsBlockCoded() const { return blockCoded_; }
    // An MPEG program stream, whose demuxer seeks unreliably.
    bool IsProgramStream() const { return programStream_; }
    // Frames per second of the first video stream, from its caps; false when unknown.
    bool FrameRate(int& numerator, int& denominator) const;
    // The title the file's tags give its first sound or picture stream; empty when none.
    QString Title() const;
    // Nanoseconds; the video stream's own when it can say, else the whole file's.
    bool VideoDuration(std::int64_t& ns) const;
    bool Duration(std::int64_t& ns) const;
    // Nanoseconds of the frame shown (video) or the sample playing (audio).
    bool Position(std::int64_t& ns) const;

private:
    bool BuildChain();
    static void OnDeepElementAdded(GstBin* bin, GstBin* sub, GstElement* element,
                                   gpointer self) noexcept;
    void SetUp(GstElement* element);
    static void OnPadAdded(GstElement* parser, GstPad* pad, gpointer self) noexcept;
    static void OnPadRemoved(GstElement* parser, GstPad* pad, gpointer self) noexcept;
    static GstPadProbeReturn OnShownFlows(GstPad* pad, GstPadProbeInfo* info,
                                          gpointer self) noexcept;
    void LinkShown();
    GstElement* AddChain(std::vector<GstPtr<GstElement>> made, GstElement* sink);
    static void OnDecodedPad(GstElement* decoder, GstPad* pad, gpointer self) noexcept;
    // A stream's elements in front of its head, in `root_`.
    struct Chain {
        GstPad* queueIn = nullptr;      // the queue's, only where sound and pictures both play
        GstElement* decoder = nullptr;  // a decodebin, where the stream needs decoding
    };
    GstElement* Decode(Chain& chain, GstPad* pad, bool decode, GstElement* (Pipeline::*makeHead)(),
                       bool& missing);
    GstPtr<GstPad> Front(Chain& chain, GstElement* entry);
    GstElement* SoundHead();
    GstElement* PictureHead();
    static GstPadProbeReturn OnSoundSinkEvent(GstPad* pad, GstPadProbeInfo* info,
                                              gpointer self) noexcept;
    GstPtr<GstPad> VideoPad() const;
    GstElement* EventTarget() const;
    VideoTarget MakeVideoWindow(int width, int height);
    enum class Wait { Halt, StateChange, Seek, Step };
    bool WaitAsyncDone(const BusFacts& before, Wait kind);
    void Report(Wait kind, std::chrono::steady_clock::duration took, bool settled) const;

    std::string uri_;
    GstPtr<GstElement> root_;
    GstPtr<GstElement> audioSink_;
    GstPtr<GstElement> videoSink_;
    std::unique_ptr<BusRelay> bus_;
    std::unique_ptr<StallWatch> stallWatch_;  // probes the sinks; gone before bus_
    std::unique_ptr<VideoOutput> output_;
    // Owned by `root_`. The rest is set on streaming threads under `chainMutex_`, the counts
    // and heads read on the GUI thread.
    GstElement* parser_ = nullptr;
    bool picturesToPlaceholder_ = false;  // set before the build
    std::mutex chainMutex_;
    std::vector<GstPtr<GstPad>> shownPads_;  // the parser's, until it has shown them all
    GstElement* queue_ = nullptr;            // a multiqueue, where sound and pictures both play
    Chain sound_;
    Chain picture_;
    std::atomic<GstElement*> soundHead_{nullptr};
    std::atomic<GstElement*> pictureHead_{nullptr};
    std::atomic<int> soundPads_{0};
    std::atomic<int> picturePads_{0};
    std::atomic<bool> soundSinkEnd_{false};
    std::atomic<int> endsBeforeSinkEnd_{0};  // the ends the bus had told by then
    gulong soundProbe_ = 0;
    std::atomic<bool> midi_{false};
    std::atomic<bool> programStream_{false};
    std::atomic<bool> mpegAudio_{false};
    std::atomic<bool> blockCoded_{false};
    std::shared_ptr<const void> source_;
    // Set before the parser exists, read on the streaming thread that makes it.
    std::optional<std::int64_t> wavLengthNs_;
    std::shared_ptr<const FileFeed> feed_;
    // When the last way up from READY ended; none once the pipeline has played since.
    std::optional<std::chrono::steady_clock::time_point> prerolledAt_;
};

}  // namespace mci
