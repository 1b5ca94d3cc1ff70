#include "AviHeaderCheck.h"
#include "ContentSniff.h"
#include "GstDevice.h"
#include "GstInit.h"
#include "LocalFile.h"
#include "MidiSource.h"
#include "Opener.h"
#include "core/NativeName.h"
#include "mci/Mci.h"

namespace mci {

namespace {

Result Fail(Result code, const QString& detail, QString* errorText) {
    if (errorText) {
        GetErrorString(code, *errorText);
        if (!detail.isEmpty()) *errorText += QStringLiteral(" Missing: %1.").arg(detail);
    }
    return code;
}

}  // namespace

Result OpenElement(const QString& path, bool shareable, std::unique_ptr<Device>& device,
                   QString* errorText, const VideoOutputMaker& video) {
    return OpenNativeElement(NativeNameBytes(path), shareable, device, errorText, video);
}

// `shareable` has no meaning here: every open builds a pipeline of its own, so two opens of
// one file never share or steal a device.
Result OpenNativeElement(const QByteArray& fileName, bool /*shareable*/,
                         std::unique_ptr<Device>& device, QString* errorText,
                         const VideoOutputMaker& video) {
    device.reset();
    const LocalFile file(fileName);
    if (Result r = file.Check()) return Fail(r, {}, errorText);
    if (!GstInit::Ensure()) return Fail(kErrHardware, {}, errorText);
    // Checked before any parser sees it: GStreamer's MIDI parser trusts what the file says.
    const MidiSource midi(fileName);
    if (Result r = midi.Check()) return Fail(r, {}, errorText);
    if (Result r = AviHeaderCheck(fileName).Check()) return Fail(r, {}, errorText);
    const std::string uri = midi.Uri().empty() ? file.Uri() : midi.Uri();
    if (uri.empty()) return Fail(kErrFileNotFound, {}, errorText);

    Opener opener(uri, ContentSniff(fileName).MayHoldVideo(), video);
    opener.Retain(midi.Backing());
    if (Result r = opener.Run()) return Fail(r, opener.Detail(), errorText);
    device = std::make_unique<GstDevice>(opener.Take());
    return kOk;
}

}  // namespace mci
