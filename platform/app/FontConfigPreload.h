#pragma once
// The font configuration's first read, moved off the start-up's path: about 7 ms here (some
// fifty XML files parsed, the font caches mapped), which Qt would otherwise spend on the main
// thread when the first window with text is shown. Started before Qt connects to the display,
// which takes longer, it is ready by the time the window needs it.

#include <thread>

class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Until the read is done; Qt then finds the configuration loaded.
    void Wait();

private:
    std::thread reader_;
};
