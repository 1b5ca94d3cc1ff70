#include "AviHeaderCheck.h"
#include "ContentSniff.h"
#include "FileProbe.h"
#include "GstDevice.h"
#include "GstInit.h"
#include "MediaModule.h"
#include "MidiSource.h"
#include "Opener.h"
#include "ProcessMemory.h"
#include "SoundFont.h"
#include "TagSkip.h"
#include "WavLayout.h"
#include "mci/Mci.h"

namespace mci {

namespace {

Result Fail(Result code, const QString& detail, QString* errorText) {
    if (errorText) {
        GetErrorString(code, *errorText);
        // The soundfont's detail is sentences of its own.
        const QString form =
            code == kErrSoundFont ? QStringLiteral(" %1") : QStringLiteral(" Missing: %1.");
        if (!detail.isEmpty()) *errorText += form.arg(detail);
    }
    return code;
}

// What the look at the file hands on to the pipeline's build.
struct Checked {
    std::string uri;
    bool mayHoldVideo = true;
    std::shared_ptr<const void> backing;   // what `uri` names, when it is a copy
    std::optional<std::int64_t> wavToEnd;  // the length of a WAV's sound read to the file's end
    std::shared_ptr<const FileFeed> feed;  // what the pipeline reads instead, past its tags
    QString detail;                        // what makes a refusal's text specific
};

// Every check before a pipeline, in the order in which their codes win, on the bytes of one
// read of the file; those are let go before the pipeline is built (a MIDI file's are all of
// it).
Result CheckFile(const QByteArray& fileName, Checked& checked) {
    const FileProbe file(fileName);
    if (Result r = file.Check()) return r;
    // Before GStreamer, whose first start loads the plug-in registry; a video's larger need
    // is checked once the first bytes tell.
    if (Result r = ProcessMemory::CheckBeforeOpen(false)) return r;
    if (!GstInit::Ensure()) return kErrHardware;
    // Checked before any parser sees it: GStreamer's MIDI parser trusts what the file says.
    const MidiSource midi(file);
    if (Result r = midi.Check()) return r;
    // Said here, where it is known: the synthesiser with no soundfont, or a damaged one, fails
    // as if the decoder of MIDI events were missing.
    if (midi.IsMidi()) {
        const std::string font = SoundFont::Find();
        if (font.empty() || !SoundFont::IsWhole(font)) {
            checked.detail = font.empty() ? SoundFont::Missing() : SoundFont::Damaged(font);
            return kErrSoundFont;
        }
    }
    if (AviHeaderCheck::Absurd(file.Head()) || file.AviIndexDamaged()) return kErrNotMediaFile;
    const WavLayout wav(fileName, file);
    if (Result r = wav.Check()) return r;
    if (wav.Judge() == WavLayout::Verdict::ToEnd) checked.wavToEnd = wav.Length();
    const TagSkip tags(fileName, file);
    if (Result r = tags.Check()) return r;
    checked.feed = tags.Feed();
    checked.uri = midi.Uri().empty() ? file.Uri() : midi.Uri();
    if (checked.uri.empty()) return kErrFileNotFound;
    // Tags say nothing of the format they stand in front of (nearly every MP3 begins with
    // one); what follows them does.
    const std::span<const std::uint8_t> following = tags.Following();
    checked.mayHoldVideo = ContentSniff(following.empty() ? file.Head() : following).MayHoldVideo();
    if (checked.mayHoldVideo)
        if (Result r = ProcessMemory::CheckBeforeOpen(true)) return r;
    checked.backing = midi.Backing();
    return kOk;
}

}  // namespace

// `shareable` has no meaning here: every open builds a pipeline of its own, so two opens of
// one file never share or steal a device.
Result ModuleOpenNativeElement(const QByteArray& fileName, bool /*shareable*/,
                               std::unique_ptr<Device>& device, QString* errorText,
                               const VideoOutputMaker& video) {
    device.reset();
    Checked checked;
    if (Result r = CheckFile(fileName, checked)) return Fail(r, checked.detail, errorText);
    Opener opener(checked.uri, checked.mayHoldVideo, video);
    opener.Retain(checked.backing);
    if (checked.wavToEnd) opener.ReadWavToEnd(*checked.wavToEnd);
    opener.Feed(checked.feed);
    if (Result r = opener.Run()) return Fail(r, opener.Detail(), errorText);
    std::unique_ptr<Pipeline> pipeline = opener.Take();
    if (pipeline->VideoStreams() > 0) ProcessMemory::NoteVideoOpened();
    device = std::make_unique<GstDevice>(std::move(pipeline));
    return kOk;
}

}  // namespace mci
