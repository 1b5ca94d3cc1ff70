#include "ScreenDensity.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

void Write(Display* display, Atom property, const QByteArray& text) {
    XChangeProperty(display, DefaultRootWindow(display), property, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.constData()), int(text.size()));
}

}  // namespace

ScreenDensity::ScreenDensity(int dotsPerInch) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const Atom property = XInternAtom(display, "RESOURCE_MANAGER", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1 << 20, False,
                           XA_STRING, &type, &format, &count, &after, &data) == Success &&
        data) {
        saved_ = QByteArray(reinterpret_cast<const char*>(data), int(count));
    }
    if (data) XFree(data);
    Write(display, property, "Xft.dpi:\t" + QByteArray::number(dotsPerInch) + "\n");
    XSync(display, False);
    XCloseDisplay(display);
    set_ = true;
}

ScreenDensity::~ScreenDensity() {
    if (!set_) return;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const Atom property = XInternAtom(display, "RESOURCE_MANAGER", False);
    if (saved_) {
        Write(display, property, *saved_);
    } else {
        XDeleteProperty(display, DefaultRootWindow(display), property);
    }
    XSync(display, False);
    XCloseDisplay(display);
}
