#include "MediaPlayer.h"
#include "forms/ClassRegistry.h"

namespace {

const QStringList& ButtonNames() {
    static const QStringList names{"btPlay", "btPause", "btStop",   "btNext", "btPrev",
                                   "btStep", "btBack",  "btRecord", "btEject"};
    return names;
}

const QStringList& DeviceTypeNames() {
    static const QStringList names{"dtAutoSelect",   "dtAVIVideo",  "dtCDAudio", "dtDAT",
                                   "dtDigitalVideo", "dtMMMovie",   "dtOther",   "dtOverlay",
                                   "dtScanner",      "dtSequencer", "dtVCR",     "dtVideodisc",
                                   "dtWaveAudio"};
    return names;
}

TButtonSet ButtonsOf(const LayoutValue& value) {
    TButtonSet set;
    for (const QString& name : value.AsSetOf(ButtonNames()))
        set = set.With({TMPBtnType(ButtonNames().indexOf(name))});
    return set;
}

}  // namespace

void RegisterMediaPlayer(ClassRegistry& registry) {
    using V = const LayoutValue&;
    registry.Add<TMediaPlayer>("TMediaPlayer", "TControl")
        .Property("VisibleButtons", [](TMediaPlayer& m, V v) { m.SetVisibleButtons(ButtonsOf(v)); })
        .Property("EnabledButtons", [](TMediaPlayer& m, V v) { m.SetEnabledButtons(ButtonsOf(v)); })
        .Property("ColoredButtons", [](TMediaPlayer& m, V v) { m.SetColoredButtons(ButtonsOf(v)); })
        .Property("AutoEnable", [](TMediaPlayer& m, V v) { m.SetAutoEnable(v.AsBool()); })
        .Property("AutoOpen", [](TMediaPlayer& m, V v) { m.SetAutoOpen(v.AsBool()); })
        .Property("AutoRewind", [](TMediaPlayer& m, V v) { m.SetAutoRewind(v.AsBool()); })
        .Property("Shareable", [](TMediaPlayer& m, V v) { m.SetShareable(v.AsBool()); })
        .Property("DeviceType", [](TMediaPlayer& m, V v) {
            m.SetDeviceType(
                TMPDeviceTypes(DeviceTypeNames().indexOf(v.AsOneOf(DeviceTypeNames()))));
        });
}
