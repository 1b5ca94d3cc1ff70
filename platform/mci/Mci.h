#pragma once
// The media control layer: a typed command surface over GStreamer.
//
// Every request returns a Result (0 = success); nothing here throws. One Device per open
// file owns its pipeline. A Device keeps the mode it was asked for (Playing, Paused,
// Stopped) apart from what the pipeline is doing at the moment.
//
// Threading: every call is made on the GUI thread. GStreamer's own threads never touch a
// caller's object; notifications are posted to the GUI thread as a NotifyEvent for the
// receiver named in Play/Resume.

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace mci {

using Result = std::uint32_t;

// Result codes. Each has an English text (ErrorText); 0 has none.
enum : Result {
    kOk = 0,
    kErrFileNotFound = 275,         // the element does not exist
    kErrCannotReadFile = 276,       // exists but cannot be read (permissions)
    kErrIsDirectory = 277,          // the element is a folder
    kErrEmptyFile = 278,            // zero bytes
    kErrNotMediaFile = 279,         // not a media file, or damaged
    kErrMissingDecoder = 280,       // a format with no decoder installed (text names it)
    kErrNoSoundOutput = 281,        // no audio output could be opened
    kErrNoVideoOutput = 282,        // a file with video and no display to show it on
    kErrOpenTimeout = 283,          // the device did not become ready in time
    kErrHardware = 284,             // the pipeline failed while running
    kErrUnsupportedFunction = 285,  // e.g. stepping a device without video
    kErrBadParameter = 286,
    kErrNotLocalFile = 287,   // only local files are opened
    kErrDeviceNotOpen = 288,  // a command after Close
    // The file said nothing of its length and has not yet been played to its end: the
    // length is unknown (never zero), and nothing can be sought by it.
    kErrLengthUnknown = 289,
    // More sound than the layer can hand its parser in a way that plays it right.
    kErrFileTooLarge = 290,
    // The process is too close to its memory limit to open a file: nothing was opened.
    kErrOutOfMemory = 292,
    // The General MIDI soundfont that MIDI files are played with is missing or damaged (text
    // says which, and what provides one).
    kErrSoundFont = 293,
};

// Device type codes as the capability query reports them. A device can step when its type
// is VCR, overlay, animation or digital video.
enum class DeviceType : std::uint32_t {
    Vcr = 513,
    Overlay = 515,
    Animation = 519,
    DigitalVideo = 520,
    WaveAudio = 522,
    Sequencer = 523,
};

enum class Mode { NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

// Units of Position, Length and TrackStart. Our devices report Milliseconds (audio) or
// Frames (video); Tmsf exists so that a device reporting tracks can be described.
enum class TimeFormat { Milliseconds, Frames, Tmsf };

// How a play or resume request ended.
enum class NotifyResult { Successful, Superseded, Aborted, Failure };

struct Capabilities {
    bool canPlay = false;
    bool canRecord = false;
    bool canEject = false;
    bool hasVideo = false;
    DeviceType deviceType = DeviceType::WaveAudio;
    // Frames a second where positions are in Frames; 0 elsewhere.
    double framesPerSecond = 0;
};

// Posted to the receiver named in Play or Resume when that request ends.
class NotifyEvent : public QEvent {
public:
    static QEvent::Type Type();
    NotifyEvent(std::uint32_t deviceId, NotifyResult result)
        : QEvent(Type()), deviceId(deviceId), result(result) {}
    const std::uint32_t deviceId;
    const NotifyResult result;
};

// TMSF positions pack track, minutes, seconds and frames into one value, track in the
// lowest byte, as the track-based time format is defined.
constexpr std::uint32_t TmsfTrack(std::uint64_t v) {
    return v & 0xff;
}
constexpr std::uint32_t TmsfMinute(std::uint64_t v) {
    return (v >> 8) & 0xff;
}
constexpr std::uint32_t TmsfSecond(std::uint64_t v) {
    return (v >> 16) & 0xff;
}
constexpr std::uint64_t MakeTmsf(std::uint32_t t, std::uint32_t m, std::uint32_t s,
                                 std::uint32_t f) {
    return t | (m << 8) | (s << 16) | (std::uint64_t(f) << 24);
}

// What the media player component drives. The GStreamer device implements it; tests may
// script one.
class Device {
public:
    virtual ~Device() = default;
    virtual std::uint32_t Id() const = 0;

    // Closes and waits. After a successful close the object may be destroyed.
    virtual Result Close() = 0;
    // Plays from the current position to the end and returns at once; the receiver gets a
    // NotifyEvent when the request ends. A pending notification is superseded.
    virtual Result Play(QObject* notifyReceiver) = 0;
    virtual Result Pause() = 0;  // waits
    virtual Result Resume(QObject* notifyReceiver) = 0;
    virtual Result Stop() = 0;  // waits; the position stays where it was
    virtual Result SeekToStart() = 0;
    virtual Result SeekToEnd() = 0;
    virtual Result Seek(std::uint64_t position) = 0;  // in the current time format
    // Moves `frames` frames forward or back while halted, and waits.
    virtual Result Step(std::uint32_t frames, bool reverse) = 0;

    virtual Result GetMode(Mode& mode) = 0;
    virtual Result GetPosition(std::uint64_t& position) = 0;
    // kErrLengthUnknown until a file that says nothing of its length has been measured by
    // playing it to its end. A length estimated at open is followed as the play goes on.
    virtual Result GetLength(std::uint64_t& length) = 0;
    virtual Result GetNumberOfTracks(std::uint32_t& tracks) = 0;
    virtual Result GetTimeFormat(TimeFormat& format) = 0;
    virtual Result GetTrackStart(std::uint32_t track, std::uint64_t& position) = 0;
    virtual Result GetCapabilities(Capabilities& caps) = 0;
    // The title the file's own tags give it, read at open; a device that reads no tags
    // has none to give.
    virtual Result GetTitle(QString& title) {
        title.clear();
        return kErrUnsupportedFunction;
    }
    // How loud the device's sound plays, linear: 0 silent, 1 as the file has it. Kept while
    // the device is open; a device with no sound of its own to scale has none to set.
    virtual Result SetVolume(double linear) {
        (void)linear;
        return kErrUnsupportedFunction;
    }
};

// Where a video sink draws: a native window (an X window's id), or on Wayland a surface
// (its `wl_surface*`) that the sink adds a piece of its own to, at `area` in the surface's
// coordinates. An X window takes the picture whole, and its area stays empty.
struct VideoTarget {
    std::uintptr_t handle = 0;  // 0: the sink makes a window of its own
    QRect area;
};

// A window for a video's picture. The media layer owns no user interface: the layer above
// makes these (where and how a window opens is its business) and hands the maker to the
// open. GUI thread only; the device that asked keeps it until its pipeline is gone.
class VideoOutput {
public:
    virtual ~VideoOutput() = default;
    // Shows the picture's place, of its `size`, and says where the sink is to draw it.
    virtual VideoTarget Show(QSize size) = 0;
    // Shows the window again if the user closed it: a play brings the picture back.
    virtual void Reshow() = 0;
};
// What the layer above offers a video. `make` makes the output for an opened video titled
// `title` (the file's name); `redraw` asks the sink to draw its last picture again, for each
// exposure. It returns null where it has no window a video sink can draw into, and without
// `make` the sink makes its own. Where the outputs are Wayland surfaces, `waylandDisplay` is
// the `wl_display*` they belong to: a sink can only add to a surface through the connection
// that made it, so it is given that one instead of opening its own.
struct VideoOutputMaker {
    std::function<std::unique_ptr<VideoOutput>(const QString& title, std::function<void()> redraw)>
        make;
    void* waylandDisplay = nullptr;
    explicit operator bool() const { return static_cast<bool>(make); }
};

// Opens a device for a local file and waits until it is ready (stopped at the start) or has
// failed. No device type is given: it is chosen from what the file holds (video: digital
// video; MIDI: sequencer; other audio: wave audio). GStreamer is initialised on the first
// call. On failure `device` stays empty and `errorText`, when given, receives the text to
// show: the code's text, made specific where the layer knows more (the missing decoder's
// name). It is plain English, never a GStreamer debug string. `path` is a name's text as
// core/NativeName.h makes it, so a name that is not UTF-8 arrives with its bytes intact.
// `video` makes the window a video plays in; without it the video sink makes its own.
Result OpenElement(const QString& path, bool shareable, std::unique_ptr<Device>& device,
                   QString* errorText = nullptr, const VideoOutputMaker& video = {});
// The same for a file name as the file system holds it, for code that has the raw bytes
// (from the command line, a directory listing).
Result OpenNativeElement(const QByteArray& fileName, bool shareable,
                         std::unique_ptr<Device>& device, QString* errorText = nullptr,
                         const VideoOutputMaker& video = {});

// The text for a result code. Returns false when the code has none (the caller shows
// "Unknown error code").
bool GetErrorString(Result code, QString& text);

// What a program may set once for the whole process, before GStreamer builds its first
// pipeline. The choices are the program's (its start-up makes them); the layer carries them
// out, so that only the layer knows GStreamer.
class ProcessTuning {
public:
    // Ranks the decoder that `factory` names above every other one for the same format, for
    // the rest of the process. False when GStreamer has no such decoder.
    virtual bool PreferDecoder(const char* factory) = 0;

protected:
    ~ProcessTuning() = default;
};

// Called once, on the thread of the first open, right after GStreamer is initialised there:
// a program that never opens a file never starts GStreamer for its tuning. Set it before the
// first open (a later call replaces a hook that has not run yet); set once GStreamer runs,
// it is called at once. The hook must not call SetProcessTuning.
using ProcessTuningHook = void (*)(ProcessTuning& tuning);
void SetProcessTuning(ProcessTuningHook hook);

// Bounds what the libraries under the layer reserve of the address space as they play: the
// allocator's arenas (one for the whole process), the stacks of threads that ask for no size
// (2 MB), the sound server's shared-memory pools (none). Call it first thing at start-up, while the
// process has one thread: it sets the environment and the allocator, neither safe once other
// threads run. Repeating it changes nothing.
void BoundProcessMemory();

}  // namespace mci
