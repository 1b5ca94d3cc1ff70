#pragma once
// TMediaPlayer: a component that opens one media file at a time through the media control
// layer and drives it, with its own bar of buttons. The folder's door.
//
// Threading: GUI thread only. The device's end-of-play notifications arrive as events
// posted to a receiver the component owns. The bar decides nothing: it asks CanPress and
// hands presses to the component.

#include "AutoEnable.h"
#include "ButtonSet.h"
#include "EMCIDeviceError.h"
#include "core/Control.h"
#include "mci/Mci.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class ClassRegistry;
class MediaPlayerBar;
class MediaPlayerNotifyReceiver;

enum TMPDeviceTypes {
    dtAutoSelect,
    dtAVIVideo,
    dtCDAudio,
    dtDAT,
    dtDigitalVideo,
    dtMMMovie,
    dtOther,
    dtOverlay,
    dtScanner,
    dtSequencer,
    dtVCR,
    dtVideodisc,
    dtWaveAudio,
};

class TMediaPlayer : public TControl {
public:
    // Where devices come from: the media control layer unless a test puts another here.
    using DeviceOpener =
        std::function<mci::Result(const QString& path, bool shareable,
                                  std::unique_ptr<mci::Device>& device, QString* errorText)>;

    explicit TMediaPlayer(TComponent* owner);
    ~TMediaPlayer() override;  // closes the device, which ends playback

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }

    // Closes any open device first, then opens one for FileName. Raises EMCIDeviceError
    // with the layer's text when the open fails.
    void Open();
    void Close();

    // Each raises EMCIDeviceError "No MCI device open" without a device; a device's own
    // refusal is only recorded in Error().
    void Play();
    void Pause();  // pauses while playing, resumes while paused
    void Stop();   // keeps the position
    void Next();
    void Previous();
    void Step();
    void Back();
    void Rewind();  // seeks to the start

    // A press of a bar button as the mouse makes it, for a request from outside the window
    // (the desktop's media keys): nothing happens unless the bar would take that press.
    // Raises what a press raises.
    void Click(TMPBtnType button);

    // Runs after anything that may change the mode, the file or the enabled set: an open or
    // close, an operation, a notification, a change of the button sets. It must not throw.
    void SetStateListener(std::function<void()> listener) { listener_ = std::move(listener); }

    mci::Result Error() const { return error_; }
    bool DeviceOpen() const { return device_ != nullptr; }
    std::uint32_t DeviceID() const;
    const TMPCapabilities& Capabilities() const { return caps_; }
    // Frames moved by Step and Back: a tenth of the length measured at open.
    std::uint32_t StepSize() const { return stepSize_; }
    void SetStepSize(std::uint32_t frames) { stepSize_ = frames; }
    // Status read from the device, in its time format.
    mci::Mode Mode() const;
    std::uint64_t Position() const;
    std::uint64_t Length() const;  // 0 while the length is not known (LengthKnown)
    // False while the file, having said nothing of its length, has not played to its end.
    bool LengthKnown() const;
    mci::TimeFormat TimeFormat() const;
    // The title the file's tags give, read at open; empty when they give none.
    const QString& Title() const { return title_; }
    // How loud every device this component opens plays, linear: 0 silent, 1 (the start) as
    // the file has it; kept across opens and closes. A negative level is silence. Not a
    // stored property: the desktop's sound controls set it, no layout does.
    double Volume() const { return volume_; }
    void SetVolume(double linear);

    TButtonSet VisibleButtons() const { return visible_; }
    void SetVisibleButtons(TButtonSet set);
    TButtonSet EnabledButtons() const { return enabled_; }
    void SetEnabledButtons(TButtonSet set);
    TButtonSet ColoredButtons() const { return colored_; }
    void SetColoredButtons(TButtonSet set);
    bool AutoEnable() const { return autoEnable_; }
    void SetAutoEnable(bool on);
    bool AutoOpen() const { return autoOpen_; }
    void SetAutoOpen(bool on) { autoOpen_ = on; }
    bool AutoRewind() const { return autoRewind_; }
    void SetAutoRewind(bool on) { autoRewind_ = on; }
    // Kept as the layout sets it; the layer picks the device from what the file holds.
    TMPDeviceTypes DeviceType() const { return deviceType_; }
    void SetDeviceType(TMPDeviceTypes type) { deviceType_ = type; }
    bool Shareable() const { return shareable_; }
    void SetShareable(bool on) { shareable_ = on; }
    // The buttons that react to the mouse and are drawn enabled.
    TButtonSet ActiveButtons() const;
    // What a press may ask for: the mouse only an active button, the key any button of
    // EnabledButtons, whatever automatic enabling shows; both only a visible one.
    enum class PressSource { Mouse, Key };
    bool CanPress(TMPBtnType button, PressSource source) const;
    // The automatically enabled set, as the device's state has made it.
    TButtonSet AutoEnabledButtons() const { return autoEnabled_; }

    void SetDeviceOpener(DeviceOpener opener) { opener_ = std::move(opener); }

    void Loaded() override;

private:
    friend class MediaPlayerBar;
    friend class MediaPlayerNotifyReceiver;

    // Entry points for the bar and the receiver; both run inside the dispatch guard.
    void Press(TMPBtnType button, PressSource source);
    void Notified();

    MPEvent Perform(TMPBtnType button);
    MPEvent DoPlay();
    MPEvent DoPause();
    MPEvent DoStop();
    MPEvent DoNext();
    MPEvent DoPrevious();
    MPEvent DoStep();
    MPEvent DoBack();
    MPEvent DoUnsupported();
    MPEvent MoveToTrack(bool forward);
    mci::Result PlayRequest();
    void RewindIfAtEnd();
    bool IsTrackFormat() const;

    mci::Device& RequireDevice() const;
    void CloseDevice();
    void ReadDeviceFacts();
    // The one place the automatically enabled set changes.
    void Apply(MPEvent event);
    void Refresh();
    void StateMayHaveChanged();

    QString fileName_;
    std::unique_ptr<mci::Device> device_;
    mci::Result error_ = mci::kOk;
    TMPCapabilities caps_;
    std::uint32_t stepSize_ = 0;
    QString title_;
    double volume_ = 1.0;
    TButtonSet autoEnabled_;

    TButtonSet visible_ = kTransportButtons;
    TButtonSet enabled_ = TButtonSet::All();
    TButtonSet colored_ = TButtonSet::All();
    bool autoEnable_ = true;
    bool autoOpen_ = false;
    bool autoRewind_ = true;
    TMPDeviceTypes deviceType_ = dtAutoSelect;
    bool shareable_ = false;

    DeviceOpener opener_;
    std::function<void()> listener_;
    std::unique_ptr<MediaPlayerNotifyReceiver> receiver_;
    QPointer<MediaPlayerBar> bar_;
};

// Registers "TMediaPlayer" (base "TControl") and its stored properties.
void RegisterMediaPlayer(ClassRegistry& registry);
