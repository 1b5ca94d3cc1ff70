#pragma once
// The programs' process-wide tuning of media playback, chosen once at start-up for the whole
// process. It is handed to the media layer, which applies it when it starts GStreamer on the
// first open: start-up itself starts nothing.

// Called first thing by TApplication::Initialize, while the process has one thread (it bounds
// what the allocator, thread stacks and the sound server's client reserve), and first thing
// by anything else that opens media without it (the tests' main, the benchmark's drivers),
// so that what is measured is what ships. Repeating it changes nothing.
void InstallStartupTuning();
