#pragma once
// The animation strip. Without a clip it shows nothing but its parent's background.

#include "core/Control.h"
#include "forms/ClassRegistry.h"

class TAnimate : public TControl {
public:
    explicit TAnimate(TComponent* owner);
    int StopFrame() const { return stopFrame_; }
    void SetStopFrame(int frame) { stopFrame_ = frame; }
    bool TabStop() const override { return false; }

private:
    int stopFrame_ = 0;
};

void RegisterAnimate(ClassRegistry& registry);
