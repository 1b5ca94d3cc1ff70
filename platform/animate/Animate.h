#pragma once
// TAnimate: the animation strip. It shows one of the shell module's built-in clips, named by
// CommonAVI, through the animation control, and takes the size of the clip's frames. The
// folder's door. GUI thread only.

#include "AnimationControl.h"
#include "core/Control.h"

#include <functional>

class ClassRegistry;
class ResourceModule;

// The built-in clips, in the order of their ordinals.
enum TCommonAVI {
    aviNone,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile,
};

// The clip's resource number in the shell module; 0 for aviNone.
int ShellResourceNumber(TCommonAVI clip);

class TAnimate : public TControl {
public:
    // Where the clips come from: the shell module unless a test gives another.
    using ModuleSource = std::function<const ResourceModule*()>;

    explicit TAnimate(TComponent* owner);

    // Assigning another clip stops and closes the one open, then opens the new one and shows
    // its first frame; raises Exception "Cannot open AVI" when it does not open, keeping
    // the new value. Assigning the same value does nothing.
    TCommonAVI CommonAVI() const { return commonAVI_; }
    void SetCommonAVI(TCommonAVI clip);

    // Plays frames first..last (numbered from 1) `count` times, 0 meaning until stopped;
    // opens the clip first if none is open, raising "Cannot open AVI" when that fails.
    void Play(int first, int last, int count);
    // Halts the clip on its start frame.
    void Stop();

    bool Active() const { return active_; }
    void SetActive(bool on);
    bool ClipOpen() const { return control_->IsOpen(); }

    int StartFrame() const { return startFrame_; }
    void SetStartFrame(int frame) { startFrame_ = frame; }
    int StopFrame() const { return stopFrame_; }
    void SetStopFrame(int frame) { stopFrame_ = frame; }
    int Repetitions() const { return repetitions_; }
    void SetRepetitions(int count) { repetitions_ = count; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Center() const { return center_; }
    void SetCenter(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // Kept as stored: the control always paces frames by a timer that runs only while a
    // clip plays, which costs the GUI thread no more than a thread of its own would.
    bool Timers() const { return timers_; }
    void SetTimers(bool on) { timers_ = on; }

    // Read from the clip's main header when it opens; 0 while no clip is open.
    int FrameCount() const { return frameCount_; }
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }

    TNotifyEvent OnOpen, OnClose, OnStart, OnStop;

    void SetModuleSource(ModuleSource source) { moduleSource_ = std::move(source); }
    AnimationControl* Control() const { return control_; }

    bool TabStop() const override { return false; }
    // A stored Active takes effect once every stored property is set.
    void SetStoredActive(bool on) { storedActive_ = on; }
    void Loaded() override;

private:
    bool OpenClip();
    void CloseClip();
    void ApplyAutoSize();
    void Stopped();

    AnimationControl* control_;
    ModuleSource moduleSource_;
    TCommonAVI commonAVI_ = aviNone;
    bool active_ = false;
    bool storedActive_ = false;
    int startFrame_ = 1, stopFrame_ = 0, repetitions_ = 0;
    bool autoSize_ = true, center_ = true, transparent_ = true, timers_ = false;
    int frameCount_ = 0, frameWidth_ = 0, frameHeight_ = 0;
};

// Registers "TAnimate" (base "TControl") and its stored properties.
void RegisterAnimate(ClassRegistry& registry);
