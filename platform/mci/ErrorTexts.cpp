// The English texts of the result codes, worded as a desktop platform words its own media
// errors: what went wrong and what the user can do about it. They never carry GStreamer's
// debug strings, which are written for developers.
#include "mci/Mci.h"

#include <utility>

namespace mci {

namespace {

constexpr std::pair<Result, const char*> kTexts[] = {
    {kErrFileNotFound,
     "The specified file cannot be found. Make sure the path and file name are correct."},
    {kErrCannotReadFile,
     "The specified file cannot be read. Make sure you have permission to open it."},
    {kErrIsDirectory, "The specified name is a folder, not a file. Specify a media file."},
    {kErrEmptyFile, "The specified file is empty. It contains no media data to play."},
    {kErrNotMediaFile,
     "The specified file cannot be played. It is not a media file, or it is damaged."},
    {kErrMissingDecoder,
     "The file cannot be played because the decoder for its format is not installed."},
    {kErrNoSoundOutput,
     "There is no sound output available. Make sure a sound device or sound server is "
     "running and not in use by another program."},
    {kErrNoVideoOutput,
     "The video cannot be shown because no display is available. Make sure a graphical "
     "session is running."},
    {kErrOpenTimeout,
     "The device did not become ready in time. The file may be on a slow or busy drive; "
     "try again."},
    {kErrHardware,
     "The media device failed while playing. The file may be damaged, or the sound or "
     "video output stopped."},
    {kErrUnsupportedFunction, "The specified device does not support this command."},
    {kErrBadParameter, "A parameter of the command is not valid for this device."},
    {kErrNotLocalFile,
     "The specified file is not a local file. Only files on this computer can be opened."},
    {kErrDeviceNotOpen, "The specified device is not open. Open it before sending commands."},
    {kErrLengthUnknown,
     "The length of this file is not known until it has been played to its end."},
    {kErrFileTooLarge,
     "The file is too large to be played. Its sound is larger than this device can read "
     "in a file laid out this way."},
    {kErrOutOfMemory,
     "There is not enough memory to open the file. Close other programs or files, or allow "
     "this program more memory, and try again."},
    {kErrSoundFont,
     "MIDI files cannot be played because the General MIDI soundfont they are played with "
     "is missing or damaged."},
};

}  // namespace

bool GetErrorString(Result code, QString& text) {
    for (const auto& [known, message] : kTexts) {
        if (known == code) {
            text = QString::fromLatin1(message);
            return true;
        }
    }
    return false;
}

}  // namespace mci
