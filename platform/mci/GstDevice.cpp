#include "GstDevice.h"

#include "FrameCounter.h"

#include <algorithm>
#include <atomic>

namespace mci {

namespace {

std::uint32_t NextId() {
    static std::atomic<std::uint32_t> last{0};
    return ++last;
}

// When a video's caps carry no frame rate (some muxers leave it out), frames are counted at
// the PAL rate rather than not at all.
constexpr int kFallbackFps = 25;

// Counting parses the whole file, fast for the short clips that lack a duration; a long one
// gets an estimate from the bytes read by then, so that opening never looks hung.
constexpr std::chrono::milliseconds kCountBudget{3000};

// How far before its last frame a program stream's end is sought: more than its seeks land
// late by (about 18 frames), and a group of pictures or two to decode from there.
constexpr std::int64_t kProgramStreamLead = GST_SECOND;

}  // namespace

GstDevice::GstDevice(std::unique_ptr<Pipeline> pipeline)
    : id_(NextId()), pipeline_(std::move(pipeline)), notify_(id_) {
    pipeline_->Bus().SetListener(
        [this](BusEvent event, std::uint64_t token) { OnBus(event, token); });
    MeasureStreams();
}

GstDevice::~GstDevice() {
    Close();
}

void GstDevice::MeasureStreams() {
    if (!pipeline_->Position(originNs_)) originNs_ = 0;
    caps_.canPlay = true;
    title_ = pipeline_->Title();
    caps_.hasVideo = pipeline_->VideoStreams() > 0;
    if (caps_.hasVideo) {
        caps_.deviceType = DeviceType::DigitalVideo;
        if (!pipeline_->FrameRate(fpsNum_, fpsDen_)) {
            fpsNum_ = kFallbackFps;
            fpsDen_ = 1;
        }
        caps_.framesPerSecond = double(fpsNum_) / fpsDen_;
        std::int64_t videoNs = 0;
        if (pipeline_->VideoDuration(videoNs)) length_ = ToUnits(videoNs);
        if (!pipeline_->Duration(lengthNs_)) lengthNs_ = videoNs;
        if (length_ == 0) CountFrames();
    } else {
        caps_.deviceType = pipeline_->IsMidi() ? DeviceType::Sequencer : DeviceType::WaveAudio;
        if (pipeline_->Duration(lengthNs_)) length_ = ToUnits(lengthNs_);
    }
}

// No duration anywhere: a length of zero would make every play end at once, so the frames
// are counted instead. The end, in stream time, is then the last frame's end.
void GstDevice::CountFrames() {
    const FrameCounter::Count count = FrameCounter::Run(pipeline_->Uri(), kCountBudget);
    length_ = count.frames;
    lengthNs_ = originNs_ + ToNs(length_);
    // A program stream's demuxer maps time to bytes by its clock references; one that found
    // no duration has none to go by, and a time seek leaves it where it was.
    unseekable_ = pipeline_->IsProgramStream();
}

Result GstDevice::Usable() const {
    if (!pipeline_) return kErrDeviceNotOpen;
    return failed_ ? kErrHardware : kOk;
}

Result GstDevice::Close() {
    if (!pipeline_) return kOk;
    notify_.Finish(NotifyResult::Aborted);
    pipeline_->Shutdown();
    pipeline_.reset();
    mode_ = Mode::NotReady;
    return kOk;
}

Result GstDevice::Play(QObject* notifyReceiver) {
    if (Result r = Usable()) return r;
    notify_.Replace(notifyReceiver);
    if (atEnd_) {
        // Nothing is left to play: the request is complete at once.
        notify_.Finish(NotifyResult::Successful);
        return kOk;
    }
    return StartPlaying();
}

Result GstDevice::Resume(QObject* notifyReceiver) {
    return Play(notifyReceiver);
}

// A play request while playing joins the run in progress: its end is still the end of the
// stream that is playing, and a new token would disown it.
Result GstDevice::StartPlaying() {
    if (mode_ == Mode::Playing) return kOk;
    playToken_ = pipeline_->Bus().NewPlayToken();
    if (firstPlay_ && !CureFirstPlay()) return kErrHardware;
    pipeline_->ShowVideoWindow();
    if (!pipeline_->SetState(GST_STATE_PLAYING, false)) return kErrHardware;
    mode_ = Mode::Playing;
    return kOk;
}

bool GstDevice::CureFirstPlay() {
    firstPlay_ = false;
    std::int64_t ns = 0;
    const bool moved = pipeline_->Position(ns) && ns > originNs_;
    const std::uint64_t units = CurrentUnits();
    if (!pipeline_->SetState(GST_STATE_READY, true)) return false;
    // READY forgot the position: find it again before playing from there.
    if (moved && unseekable_) return SeekFrame(units);
    if (moved) return pipeline_->SetState(GST_STATE_PAUSED, true) && pipeline_->Seek(ns);
    return true;
}

Result GstDevice::Pause() {
    if (Result r = Usable()) return r;
    Halt(Mode::Paused);
    return kOk;
}

Result GstDevice::Stop() {
    if (Result r = Usable()) return r;
    Halt(Mode::Stopped);
    return kOk;
}

// Ends any play request; PAUSED keeps the position, which READY would not.
void GstDevice::Halt(Mode mode) {
    notify_.Finish(NotifyResult::Aborted);
    if (mode_ == Mode::Playing) pipeline_->SetState(GST_STATE_PAUSED, true);
    mode_ = mode;
}

Result GstDevice::SeekToStart() {
    return Seek(0);
}

Result GstDevice::SeekToEnd() {
    return Seek(length_);
}

Result GstDevice::Seek(std::uint64_t position) {
    if (Result r = Usable()) return r;
    if (position > length_) return kErrBadParameter;
    Halt(Mode::Stopped);
    return SeekTo(position);
}

Result GstDevice::SeekTo(std::uint64_t units) {
    atEnd_ = false;
    if (units >= length_) return SeekEnd();
    const bool landed = IsVideo() ? SeekFrame(units) : SeekNs(ToNs(units));
    return landed ? kOk : kErrHardware;
}

// At the end nothing sounds, and a play from there is over at once, so an audio pipeline need
// not go there: the end is where the device says it is. That spares the sequencer's seek,
// which replays the song from its start through the synthesiser (seconds for a long tune).
// A video shows its last frame; the end itself, past that frame, has no picture.
Result GstDevice::SeekEnd() {
    if (IsVideo() && !ShowLastFrame()) return kErrHardware;
    atEnd_ = true;
    return kOk;
}

// Program streams reach an exact frame only by decoding every one before it (SeekFrame), too
// slow for a long file's end. Their seeks land late and a seek into the last group of
// pictures shows nothing, so the seek goes to a key frame a while before the end and steps
// decode the rest.
bool GstDevice::ShowLastFrame() {
    const std::uint64_t last = length_ > 0 ? length_ - 1 : 0;
    if (!pipeline_->IsProgramStream() || unseekable_) return SeekFrame(last);
    const std::int64_t lead = std::max<std::int64_t>(ToNs(last) - kProgramStreamLead, 0);
    if (!pipeline_->Seek(originNs_ + lead, Pipeline::Landing::KeyFrameBefore)) return false;
    const std::uint64_t now = CurrentUnits();
    return now >= last || pipeline_->Step(std::uint32_t(last - now));
}

// The start is sought as zero, not as the first frame's time: program streams misplace
// frame steps after a seek onto their first frame.
bool GstDevice::SeekNs(std::int64_t ns) {
    if (unseekable_ && ns <= 0) return Restart();
    return pipeline_->Seek(ns > 0 ? originNs_ + ns : 0);
}

// READY and back to PAUSED: the one way to the start that needs no seek.
bool GstDevice::Restart() {
    return pipeline_->SetState(GST_STATE_READY, true) &&
           pipeline_->SetState(GST_STATE_PAUSED, true);
}

// An accurate seek is exact for most containers. MPEG program streams only estimate their
// duration, refuse seeks past it though frames lie there, and lose the picture after a seek
// to some positions; there a seek to the start and steps forward reach any frame exactly,
// at the cost of decoding every frame before it.
bool GstDevice::SeekFrame(std::uint64_t frame) {
    if (!pipeline_->IsProgramStream()) return SeekNs(ToNs(frame)) && CurrentUnits() == frame;
    if (!SeekNs(0)) return false;
    const std::uint64_t start = CurrentUnits();
    return frame <= start || pipeline_->Step(std::uint32_t(frame - start));
}

Result GstDevice::Step(std::uint32_t frames, bool reverse) {
    if (Result r = Usable()) return r;
    if (!IsVideo()) return kErrUnsupportedFunction;
    Halt(mode_ == Mode::Playing ? Mode::Paused : mode_);
    const std::uint64_t now = CurrentUnits();
    const std::uint64_t last = length_ > 0 ? length_ - 1 : 0;
    if (reverse) {
        const std::uint64_t target = now > frames ? now - frames : 0;
        atEnd_ = false;
        return SeekFrame(target) ? kOk : kErrHardware;
    }
    // Stepping stops at the last frame: past it lies the end of the stream, not a frame.
    const std::uint64_t target = std::min<std::uint64_t>(now + frames, last);
    if (target <= now) return kOk;
    atEnd_ = false;
    if (now >= length_ && !SeekFrame(last)) return kErrHardware;
    return pipeline_->Step(std::uint32_t(target - std::min(now, last))) ? kOk : kErrHardware;
}

void GstDevice::OnBus(BusEvent event, std::uint64_t token) {
    if (!pipeline_) return;
    if (event == BusEvent::Error) return Fail();
    if (event == BusEvent::Stalled) return CatchUp(token);
    // Only the end of the play request in force ends it; any other is stale.
    if (token != playToken_ || mode_ != Mode::Playing) return;
    pipeline_->SetState(GST_STATE_PAUSED, true);
    mode_ = Mode::Stopped;
    atEnd_ = true;
    notify_.Finish(NotifyResult::Successful);
}

// The process stood still while it played (StallWatch.h): the sinks are throwing away what
// the clock says is too late, which is everything from where the stream was. The play goes
// on from there instead, with the clock's running time taken afresh by the seek. It goes
// through READY, for a new stream on the sound server: on a slow machine the one that stood
// still stayed silent now and then while the pipeline played on (the server logging that it
// refused what the sink pushed at it on waking).
// Whatever end the sinks reached meanwhile came from the lost run, so the run takes a new
// token. A stand-still noticed at the very end leaves nothing to play again.
void GstDevice::CatchUp(std::uint64_t token) {
    const std::int64_t ns = pipeline_->Bus().Facts().stalledAtNs;
    const std::uint64_t units = std::min(ToUnits(ns - originNs_), length_);
    if (token == playToken_ && mode_ == Mode::Playing && !failed_ && units < length_) {
        playToken_ = pipeline_->Bus().NewPlayToken();
        const bool landed =
            pipeline_->SetState(GST_STATE_READY, true) &&
            (unseekable_ ? SeekFrame(units)
                         : pipeline_->SetState(GST_STATE_PAUSED, true) && pipeline_->Seek(ns));
        if (!landed || !pipeline_->SetState(GST_STATE_PLAYING, false)) return Fail();
    }
    pipeline_->StallHandled();
}

// A failed pipeline (the sound server gone, a decoder's error) leaves its other streams
// running: the picture would go on alone to the end. It is halted at once, where it failed;
// READY stops every streaming thread and releases the outputs, which PAUSED would keep
// waiting on the one that failed. Every later request to play, halt, seek or step is refused;
// Close still releases it.
void GstDevice::Fail() {
    if (failed_) return;
    failedAt_ = CurrentUnits();
    failed_ = true;
    pipeline_->SetState(GST_STATE_READY, true);
    mode_ = Mode::Stopped;
    notify_.Finish(NotifyResult::Failure);
}

std::uint64_t GstDevice::ToUnits(std::int64_t ns) const {
    if (ns <= 0) return 0;
    if (!IsVideo()) return gst_util_uint64_scale_round(ns, 1, GST_MSECOND);
    return gst_util_uint64_scale_round(ns, fpsNum_, std::uint64_t(fpsDen_) * GST_SECOND);
}

std::int64_t GstDevice::ToNs(std::uint64_t units) const {
    if (!IsVideo()) return std::int64_t(units * GST_MSECOND);
    return gst_util_uint64_scale(units, std::uint64_t(fpsDen_) * GST_SECOND, fpsNum_);
}

std::uint64_t GstDevice::CurrentUnits() {
    if (failed_) return failedAt_;
    if (atEnd_) return length_;
    std::int64_t ns = 0;
    if (!pipeline_->Position(ns)) return 0;
    return std::min(ToUnits(ns - originNs_), length_);
}

Result GstDevice::GetMode(Mode& mode) {
    if (!pipeline_) return kErrDeviceNotOpen;
    mode = mode_;
    return kOk;
}

Result GstDevice::GetPosition(std::uint64_t& position) {
    if (!pipeline_) return kErrDeviceNotOpen;
    position = CurrentUnits();
    return kOk;
}

Result GstDevice::GetLength(std::uint64_t& length) {
    if (!pipeline_) return kErrDeviceNotOpen;
    length = length_;
    return kOk;
}

Result GstDevice::GetNumberOfTracks(std::uint32_t& tracks) {
    if (!pipeline_) return kErrDeviceNotOpen;
    tracks = 1;
    return kOk;
}

Result GstDevice::GetTimeFormat(TimeFormat& format) {
    if (!pipeline_) return kErrDeviceNotOpen;
    format = IsVideo() ? TimeFormat::Frames : TimeFormat::Milliseconds;
    return kOk;
}

Result GstDevice::GetTrackStart(std::uint32_t track, std::uint64_t& position) {
    if (!pipeline_) return kErrDeviceNotOpen;
    if (track != 1) return kErrBadParameter;
    position = 0;
    return kOk;
}

Result GstDevice::GetCapabilities(Capabilities& caps) {
    if (!pipeline_) return kErrDeviceNotOpen;
    caps = caps_;
    return kOk;
}

Result GstDevice::GetTitle(QString& title) {
    if (!pipeline_) return kErrDeviceNotOpen;
    title = title_;
    return kOk;
}

}  // namespace mci
