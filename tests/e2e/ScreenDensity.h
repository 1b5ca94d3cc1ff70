#pragma once
// The density that X11 programs take from the display's Xft.dpi resource, set on the test
// display for as long as the object lives; the resources that were there come back after.

#include <QByteArray>

#include <optional>

class ScreenDensity {
public:
    explicit ScreenDensity(int dotsPerInch);
    ~ScreenDensity();
    ScreenDensity(const ScreenDensity&) = delete;
    ScreenDensity& operator=(const ScreenDensity&) = delete;

    bool Set() const { return set_; }

private:
    std::optional<QByteArray> saved_;  // the root window's resources before, if any
    bool set_ = false;
};
