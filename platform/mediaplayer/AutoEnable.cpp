#include "AutoEnable.h"

namespace {

TButtonSet PlayIf(const TMPCapabilities& caps) {
    return caps.CanPlay ? TButtonSet{btPlay} : TButtonSet{};
}

TButtonSet OnOpen(const TMPCapabilities& caps) {
    TButtonSet set{btNext, btPrev};
    if (caps.CanStep) set = set.With({btStep, btBack});
    if (caps.CanRecord) set = set.With({btRecord});
    if (caps.CanEject) set = set.With({btEject});
    return set.With(PlayIf(caps));
}

}  // namespace

TButtonSet AutoEnabledAfter(TButtonSet current, MPEvent event, const TMPCapabilities& caps) {
    switch (event) {
        case MPEvent::Opened:
            return OnOpen(caps);
        case MPEvent::OpenedPlaying:
        case MPEvent::PlayPressed:
            return current.With({btPause, btStop}).Without({btPlay});
        case MPEvent::Closed:
            return {};
        case MPEvent::PausePressed:
            return current.With(PlayIf(caps));
        case MPEvent::StopPressed:
        case MPEvent::NextPressed:
        case MPEvent::PrevPressed:
        case MPEvent::StepPressed:
        case MPEvent::BackPressed:
        case MPEvent::NotifiedStopped:
            return current.Without({btPause, btStop}).With(PlayIf(caps));
        case MPEvent::NoChange:
            break;
    }
    return current;
}
