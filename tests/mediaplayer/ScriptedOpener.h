#pragma once
// Makes a media player open scripted devices: each open gives a new device (ids 1, 2, ...)
// driven by `script`, or fails with `openResult` and `errorText`.

#include "ScriptedDevice.h"
#include "mediaplayer/MediaPlayer.h"

struct OpenerScript {
    std::shared_ptr<DeviceScript> device = std::make_shared<DeviceScript>();
    mci::Result openResult = mci::kOk;
    QString errorText;
    std::uint32_t opened = 0;
};

inline std::shared_ptr<OpenerScript> UseScriptedDevices(TMediaPlayer& player) {
    auto script = std::make_shared<OpenerScript>();
    player.SetDeviceOpener([script](const QString&, bool, std::unique_ptr<mci::Device>& device,
                                    QString* errorText) -> mci::Result {
        if (script->openResult != mci::kOk) {
            if (errorText) *errorText = script->errorText;
            return script->openResult;
        }
        device = std::make_unique<ScriptedDevice>(script->device, ++script->opened);
        return mci::kOk;
    });
    return script;
}

inline mci::Capabilities WaveAudio() {
    return {true, false, false, false, mci::DeviceType::WaveAudio};
}
inline mci::Capabilities DigitalVideo() {
    return {true, false, false, true, mci::DeviceType::DigitalVideo};
}
