#include "GstDevice.h"

#include "FrameCounter.h"
#include "Log.h"
#include "MpegAudioScan.h"
#include "WavBlocks.h"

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

const char* PhaseName(GstDevice::Phase phase) {
    static constexpr const char* kNames[] = {"Stopped", "Paused", "Playing",
                                             "AtEnd",   "Failed", "Closed"};
    return kNames[int(phase)];
}

// A corked stream on the sound server still wakes the process for timing reports, about
// twice a second for as long as it sits. After this long halted it is given back; a Play
// sooner finds it still there and starts at once.
constexpr std::chrono::milliseconds kReleaseAfter{1000};

// Milliseconds of sound (GstDevice::NearTheEnd).
constexpr std::chrono::milliseconds kNearTheEnd{50};

// How long an MPEG audio file's frame headers may be scanned at open: about a second of a
// slow drive's reading, a few hundred megabytes from the page cache.
constexpr std::chrono::milliseconds kScanBudget{800};

QByteArray FileNameOf(const std::string& uri) {
    GstPtr<gchar> path(g_filename_from_uri(uri.c_str(), nullptr, nullptr));
    return path ? QByteArray(path.get()) : QByteArray();
}

}  // namespace

GstDevice::GstDevice(std::unique_ptr<Pipeline> pipeline)
    : id_(NextId()), pipeline_(std::move(pipeline)), notify_(id_) {
    pipeline_->Bus().SetListener(
        [this](BusEvent event, const Posting& posting) noexcept { OnBus(event, posting); });
    MeasureStreams();
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(kReleaseAfter);
    QObject::connect(&releaseTimer_, &QTimer::timeout, [this]() noexcept { Release(); });
    // A picture keeps its stream: READY would take it off the screen.
    if (!IsVideo()) releaseTimer_.start();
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
        MeasureAudio();
    }
    qCDebug(lcOpen) << "device" << id_ << "length" << length_ << (IsVideo() ? "frames" : "ms")
                    << int(sureness_) << "(0 known, 1 estimated, 2 unknown)";
}

// Most MP3 files say nothing of their length where the parser looks at open; their frame
// headers do. Anything else that does not say is Unknown until it has played to its end.
void GstDevice::MeasureAudio() {
    if (const auto ns = pipeline_->KnownLength()) {
        lengthNs_ = *ns;
        length_ = ToUnits(lengthNs_);
        return;
    }
    if (pipeline_->IsBlockCoded()) {
        if (const auto ns = WavBlocks::Length(FileNameOf(pipeline_->Uri()))) {
            lengthNs_ = *ns;
            length_ = ToUnits(lengthNs_);
            return;
        }
    }
    // Zero is no length for a file that prerolled a sound: a damaged Xing header answers it,
    // and every play would end at once.
    if (pipeline_->Duration(lengthNs_) && lengthNs_ > 0) {
        length_ = ToUnits(lengthNs_);
        return;
    }
    lengthNs_ = 0;
    sureness_ = Sureness::Unknown;
    if (!pipeline_->IsMpegAudio()) return;
    const MpegAudioScan::Length scan =
        MpegAudioScan::Run(FileNameOf(pipeline_->Uri()), kScanBudget);
    if (!scan.found) return;
    lengthNs_ = scan.ns;
    length_ = ToUnits(lengthNs_);
    sureness_ = Sureness::Estimated;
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
    switch (phase_) {
        case Phase::Closed:
            return kErrDeviceNotOpen;
        case Phase::Failed:
            return kErrHardware;
        default:
            return kOk;
    }
}

// Every phase change goes through here. Leaving Playing halts the pipeline in PAUSED, which
// keeps the position; a failure takes it to READY, which stops every streaming thread and
// releases the outputs (PAUSED would keep waiting on the one that failed); Closed frees it.
void GstDevice::Enter(Phase next, NotifyResult ending) {
    const Phase was = phase_;
    if (was == Phase::Closed || (was == Phase::Failed && next != Phase::Closed)) return;
    qCDebug(lcState) << "device" << id_ << PhaseName(was) << "->" << PhaseName(next);
    if (next == Phase::Playing) {
        if (was == Phase::Playing) return;
        // A new run: whatever end the pipeline posted before this is not this run's.
        run_ = pipeline_->Bus().NewRun();
        releaseTimer_.stop();
        if (!ReadyToPlayOn()) return Enter(Phase::Failed);
        held_ = false;
        pipeline_->ShowVideoWindow();
        if (!pipeline_->SetState(GST_STATE_PLAYING, false)) return Enter(Phase::Failed);
        phase_ = Phase::Playing;
        streamPlayed_ = true;
        return;
    }
    if (next == Phase::Failed) lastUnits_ = CurrentUnits();
    phase_ = next;
    if (next == Phase::Failed || next == Phase::Closed) {
        releaseTimer_.stop();
    } else if (!released_ && !IsVideo()) {
        releaseTimer_.start();
    }
    notify_.Finish(next == Phase::Failed ? NotifyResult::Failure : ending);
    switch (next) {
        case Phase::Failed:
            pipeline_->SetState(GST_STATE_READY, true);
            break;
        case Phase::Closed:
            pipeline_->Shutdown();
            pipeline_.reset();
            break;
        default:
            if (was == Phase::Playing) {
                pipeline_->SetState(GST_STATE_PAUSED, true);
                if (!IsVideo()) {
                    lastUnits_ = CurrentUnits();
                    held_ = true;
                }
            }
    }
    // What the phase promises: only a playing device owes a notice, only a closed one has
    // no pipeline, and only a video is never of unknown length (its frames are counted).
    Q_ASSERT((phase_ == Phase::Closed) == !pipeline_);
    Q_ASSERT(phase_ == Phase::Playing || !notify_.Pending());
    Q_ASSERT(!IsVideo() || sureness_ == Sureness::Known);
}

Result GstDevice::Close() {
    Enter(Phase::Closed);
    return kOk;
}

Result GstDevice::Play(QObject* notifyReceiver) {
    if (Result r = Usable()) return r;
    notify_.Replace(notifyReceiver);
    // At the end nothing is left to play: the request is complete at once. So it is within
    // NearTheEnd of a sound's known end, where a seek (to take a new stream there) prerolls on
    // the end itself and its end would be taken for a stale one: the play would never end.
    // A play request while playing joins the run in progress: its end is still the end of
    // that run.
    const bool nothingLeft = phase_ != Phase::Playing && !IsVideo() &&
                             sureness_ == Sureness::Known && NearTheEnd(CurrentUnits());
    if (phase_ == Phase::AtEnd || nothingLeft) {
        Enter(Phase::AtEnd, NotifyResult::Successful);
    } else {
        Enter(Phase::Playing);
    }
    return phase_ == Phase::Failed ? kErrHardware : kOk;
}

Result GstDevice::Resume(QObject* notifyReceiver) {
    return Play(notifyReceiver);
}

// So near the end that a seek there finds no sound left and prerolls on the end itself, which
// it then tells as if from before the seek: the sink tells its end at once instead, early by
// no more than this.
bool GstDevice::NearTheEnd(std::uint64_t units) const {
    return sureness_ != Sureness::Unknown && units + kNearTheEnd.count() >= length_;
}

// What a halted pipeline needs before it plays on from where the device stood: a new stream,
// once the one it has has played; the sound after the position again, once the sound sink took
// in the end of the stream while it played (it would tell that end at once); a new stream, once
// the one made on the way up has sat paused (CureFirstPlay).
// A stream that has played is not played on: the sink times its samples by the sound server's
// reports, and the first one read as such a stream is uncorked, after a pause or a seek, now and
// then comes back absurd (hundreds of thousands of hours ahead) on a loaded machine. The sink then
// writes every sample where the server throws it away (it says "overflow"), and the play runs
// silent to its end. A new stream costs about what uncorking does (the first sound after a Play
// from a given-back stream is as prompt as after an open). Within NearTheEnd the stream is
// kept: it holds the end, which it tells at once, and nothing is left to be heard.
bool GstDevice::ReadyToPlayOn() {
    if (streamPlayed_ && !released_ && !NearTheEnd(lastUnits_)) Release();
    if (released_) return TakeBack(lastUnits_);
    if (held_ && pipeline_->SoundSinkHoldsEnd() && !NearTheEnd(lastUnits_)) {
        qCDebug(lcState) << "device" << id_ << "halted with the end in the sink; seeks to"
                         << lastUnits_;
        return SeekNs(ToNs(lastUnits_));
    }
    return !pipeline_->StartsLate() || CureFirstPlay();
}

// The sound sink would start as late as it has sat paused since its stream was made (Pipeline
// StartsLate): a new stream, made by going through READY, starts at once.
bool GstDevice::CureFirstPlay() {
    std::int64_t ns = 0;
    const bool moved = pipeline_->Position(ns) && ns > originNs_;
    const std::uint64_t units = CurrentUnits();
    if (!pipeline_->SetState(GST_STATE_READY, true)) return false;
    // READY forgot the position: find it again before playing from there.
    if (moved && unseekable_) return SeekFrame(units);
    if (moved) return pipeline_->SetState(GST_STATE_PAUSED, true) && pipeline_->Seek(ns);
    return true;
}

// Not for a picture, which READY would take off the screen, nor for a song part-played: the
// sequencer reaches a point again only by replaying the song up to it through the
// synthesiser (seconds, for a long tune). Whatever the sinks say on the way down is not
// told: the sound server may have gone while the sound sat halted, which fails nothing
// until the device is asked to play again, and then Play fails where the sound stood.
void GstDevice::Release() {
    if (released_ || IsVideo() || phase_ == Phase::Playing || phase_ == Phase::Failed ||
        phase_ == Phase::Closed)
        return;
    const std::uint64_t units = phase_ == Phase::AtEnd ? length_ : CurrentUnits();
    if (caps_.deviceType == DeviceType::Sequencer && units > 0) return;
    releaseRun_ = run_ = pipeline_->Bus().NewRun();
    const bool down = pipeline_->SetState(GST_STATE_READY, true);
    run_ = pipeline_->Bus().NewRun();
    lastUnits_ = units;
    held_ = released_ = true;
    qCDebug(lcState) << "device" << id_ << "gave its stream back at" << units
                     << (down ? "" : "(the sink failed on the way down)");
}

// From READY, prerolled again where the device stood: a new stream, which starts at once.
bool GstDevice::TakeBack(std::uint64_t units) {
    qCDebug(lcState) << "device" << id_ << "takes a stream again at" << units;
    if (!pipeline_->SetState(GST_STATE_PAUSED, true)) return false;
    if (units > 0 && !pipeline_->Seek(originNs_ + ToNs(units))) return false;
    released_ = streamPlayed_ = false;
    return true;
}

Result GstDevice::Pause() {
    if (Result r = Usable()) return r;
    Enter(Halted(Phase::Paused));
    return kOk;
}

Result GstDevice::Stop() {
    if (Result r = Usable()) return r;
    Enter(Halted(Phase::Stopped));
    return kOk;
}

Result GstDevice::SeekToStart() {
    return Seek(0);
}

Result GstDevice::SeekToEnd() {
    if (Result r = Usable()) return r;
    if (sureness_ == Sureness::Unknown) return kErrLengthUnknown;
    return Seek(length_);
}

Result GstDevice::Seek(std::uint64_t position) {
    if (Result r = Usable()) return r;
    if (sureness_ == Sureness::Unknown ? position > 0 : position > length_)
        return sureness_ == Sureness::Unknown ? kErrLengthUnknown : kErrBadParameter;
    Enter(Phase::Stopped);
    return SeekTo(position);
}

// At the end nothing sounds, and a play from there is over at once, so an audio pipeline need
// not go there: the end is where the device says it is. That spares the sequencer's seek,
// which replays the song from its start through the synthesiser (seconds for a long tune).
// A video shows its last frame; the end itself, past that frame, has no picture.
Result GstDevice::SeekTo(std::uint64_t units) {
    const bool end = sureness_ != Sureness::Unknown && units >= length_;
    bool landed;
    if (end) {
        landed = !IsVideo() || ShowLastFrame();
    } else if (released_) {
        landed = TakeBack(units);
        if (landed) lastUnits_ = units;
    } else {
        held_ = false;
        landed = IsVideo() ? SeekFrame(units) : SeekNs(ToNs(units));
    }
    if (!landed) return kErrHardware;
    if (end) Enter(Phase::AtEnd);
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
// The synthesiser is silenced by a restart before any seek (Restart).
bool GstDevice::SeekNs(std::int64_t ns) {
    const bool sequencer = caps_.deviceType == DeviceType::Sequencer;
    if ((unseekable_ || sequencer) && ns <= 0) return Restart();
    if (sequencer && !Restart()) return false;
    return pipeline_->Seek(ns > 0 ? originNs_ + ns : 0);
}

// READY and back to PAUSED: the one way to the start that needs no seek, and the one that
// silences the synthesiser: a seek leaves the notes it was sounding to be heard again at the
// next play (50 to 75 ms of them), where READY stops every voice.
bool GstDevice::Restart() {
    return pipeline_->SetState(GST_STATE_READY, true) &&
           pipeline_->SetState(GST_STATE_PAUSED, true);
}

// An accurate seek is exact for most containers. MPEG program streams only estimate their
// duration, refuse seeks past it though frames lie there, and lose the picture after a seek
// to some positions; there a seek to the start and steps forward reach any frame exactly,
// at the cost of decoding every frame before it.
bool GstDevice::SeekFrame(std::uint64_t frame) {
    if (!pipeline_->IsProgramStream()) {
        if (!SeekNs(ToNs(frame))) return false;
        const std::uint64_t landed = CurrentUnits();
        if (landed != frame)
            qCDebug(lcState) << "device" << id_ << "sought frame" << frame << "and stands at"
                             << landed;
        return landed == frame;
    }
    if (!SeekNs(0)) return false;
    const std::uint64_t start = CurrentUnits();
    return frame <= start || pipeline_->Step(std::uint32_t(frame - start));
}

Result GstDevice::Step(std::uint32_t frames, bool reverse) {
    if (Result r = Usable()) return r;
    if (!IsVideo()) return kErrUnsupportedFunction;
    if (phase_ == Phase::Playing) Enter(Phase::Paused);
    const std::uint64_t now = CurrentUnits();
    const std::uint64_t last = length_ > 0 ? length_ - 1 : 0;
    // Stepping forward stops at the last frame: past it lies the end of the stream, not a
    // frame.
    const std::uint64_t target =
        reverse ? (now > frames ? now - frames : 0) : std::min<std::uint64_t>(now + frames, last);
    if (!reverse && target <= now) return kOk;
    // Off the end, the device is stopped where it lands.
    if (phase_ == Phase::AtEnd) Enter(Phase::Stopped);
    bool landed;
    if (reverse) {
        landed = SeekFrame(target);
    } else {
        landed = (now < length_ || SeekFrame(last)) &&
                 pipeline_->Step(std::uint32_t(target - std::min(now, last)));
    }
    return landed ? kOk : kErrHardware;
}

void GstDevice::OnBus(BusEvent event, const Posting& posting) {
    if (phase_ == Phase::Closed) return;
    if (event == BusEvent::Error && posting.run == releaseRun_) {
        qCDebug(lcState) << "device" << id_ << "an error while the stream was given back, untold";
        return;
    }
    if (event == BusEvent::Error) return Enter(Phase::Failed, NotifyResult::Failure);
    if (event == BusEvent::Stalled) return CatchUp(posting);
    if (IsCurrentEnd(posting, run_, phase_ == Phase::Playing)) {
        ReachedEnd();
    } else {
        qCDebug(lcState) << "device" << id_ << "stale end of stream, run" << posting.run
                         << "against" << run_ << "in" << PhaseName(phase_);
    }
}

// Where the stream ended is its length, whatever was estimated: a file measured from a share
// of its frames, or not at all, is measured now.
void GstDevice::ReachedEnd() {
    if (sureness_ != Sureness::Known) {
        std::int64_t ns = 0;
        const std::uint64_t units =
            pipeline_->Position(ns) ? ToUnits(ns - originNs_) : CurrentUnits();
        length_ = sureness_ == Sureness::Unknown ? units : std::max(units, lastUnits_);
        lengthNs_ = originNs_ + ToNs(length_);
        sureness_ = Sureness::Known;
        qCDebug(lcOpen) << "device" << id_ << "length learnt at the end:" << length_;
    }
    Enter(Phase::AtEnd, NotifyResult::Successful);
}

// The process stood still while it played (StallWatch.h): the sinks are throwing away what
// the clock says is too late, which is everything from where the stream was. The play goes
// on from there instead, with the clock's running time taken afresh by the seek. It goes
// through READY, for a new stream on the sound server: on a slow machine the one that stood
// still stayed silent now and then while the pipeline played on (the server logging that it
// refused what the sink pushed at it on waking).
// Whatever end the sinks reached meanwhile came from the lost run, so a new run begins, once
// READY has stopped every streaming thread of the old one: nothing of it can post after
// that. A stand-still noticed at the very end leaves nothing to play again.
void GstDevice::CatchUp(const Posting& posting) {
    const std::int64_t ns = pipeline_->Bus().Facts().stalledAtNs;
    const std::uint64_t units = ToUnits(ns - originNs_);
    const bool beforeEnd = sureness_ != Sureness::Known || units < length_;
    if (posting.run == run_ && phase_ == Phase::Playing && beforeEnd) {
        bool landed = pipeline_->SetState(GST_STATE_READY, true);
        run_ = pipeline_->Bus().NewRun();
        landed = landed &&
                 (unseekable_ ? SeekFrame(units)
                              : pipeline_->SetState(GST_STATE_PAUSED, true) && pipeline_->Seek(ns));
        if (!landed || !pipeline_->SetState(GST_STATE_PLAYING, false))
            return Enter(Phase::Failed, NotifyResult::Failure);
    }
    pipeline_->StallHandled();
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

// An estimated length that the play has gone past grows with it, so that the position never
// reads beyond the length and the end is not announced before it comes.
std::uint64_t GstDevice::CurrentUnits() {
    if (phase_ == Phase::Failed || phase_ == Phase::Closed) return lastUnits_;
    if (phase_ == Phase::AtEnd && sureness_ != Sureness::Unknown) return length_;
    if (held_) return lastUnits_;
    std::int64_t ns = 0;
    if (!pipeline_->Position(ns)) return lastUnits_;
    lastUnits_ = ToUnits(ns - originNs_);
    if (sureness_ == Sureness::Estimated && lastUnits_ > length_) length_ = lastUnits_;
    if (sureness_ == Sureness::Known) lastUnits_ = std::min(lastUnits_, length_);
    return lastUnits_;
}

Result GstDevice::GetMode(Mode& mode) {
    switch (phase_) {
        case Phase::Closed:
            return kErrDeviceNotOpen;
        case Phase::Playing:
            mode = Mode::Playing;
            break;
        case Phase::Paused:
            mode = Mode::Paused;
            break;
        default:
            mode = Mode::Stopped;
    }
    return kOk;
}

Result GstDevice::GetPosition(std::uint64_t& position) {
    if (!pipeline_) return kErrDeviceNotOpen;
    position = CurrentUnits();
    return kOk;
}

Result GstDevice::GetLength(std::uint64_t& length) {
    if (!pipeline_) return kErrDeviceNotOpen;
    if (sureness_ == Sureness::Unknown) return kErrLengthUnknown;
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

Result GstDevice::SetVolume(double linear) {
    if (Result r = Usable()) return r;
    if (!(linear >= 0)) return kErrBadParameter;  // also NaN
    pipeline_->SetVolume(linear);
    qCDebug(lcState) << "volume" << linear;
    return kOk;
}

}  // namespace mci
