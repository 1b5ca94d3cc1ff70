#include "Animate.h"
#include "forms/ClassRegistry.h"

namespace {

const QStringList& CommonAVINames() {
    static const QStringList names{"aviNone",         "aviFindFolder",   "aviFindFile",
                                   "aviFindComputer", "aviCopyFiles",    "aviCopyFile",
                                   "aviRecycleFile",  "aviEmptyRecycle", "aviDeleteFile"};
    return names;
}

}  // namespace

void RegisterAnimate(ClassRegistry& registry) {
    using V = const LayoutValue&;
    registry.Add<TAnimate>(QStringLiteral("TAnimate"), QStringLiteral("TControl"))
        .Property(
            "CommonAVI",
            [](TAnimate& a, V v) {
                a.SetCommonAVI(TCommonAVI(CommonAVINames().indexOf(v.AsOneOf(CommonAVINames()))));
            })
        .Property("Active", [](TAnimate& a, V v) { a.SetStoredActive(v.AsBool()); })
        .Property("StartFrame", [](TAnimate& a, V v) { a.SetStartFrame(v.AsInt()); })
        .Property("StopFrame", [](TAnimate& a, V v) { a.SetStopFrame(v.AsInt()); })
        .Property("Repetitions", [](TAnimate& a, V v) { a.SetRepetitions(v.AsInt()); })
        .Property("AutoSize", [](TAnimate& a, V v) { a.SetAutoSize(v.AsBool()); })
        .Property("Center", [](TAnimate& a, V v) { a.SetCenter(v.AsBool()); })
        .Property("Transparent", [](TAnimate& a, V v) { a.SetTransparent(v.AsBool()); })
        .Property("Timers", [](TAnimate& a, V v) { a.SetTimers(v.AsBool()); })
        .Event("OnOpen", [](TAnimate& a, TNotifyEvent e) { a.OnOpen = std::move(e); })
        .Event("OnClose", [](TAnimate& a, TNotifyEvent e) { a.OnClose = std::move(e); })
        .Event("OnStart", [](TAnimate& a, TNotifyEvent e) { a.OnStart = std::move(e); })
        .Event("OnStop", [](TAnimate& a, TNotifyEvent e) { a.OnStop = std::move(e); });
}
