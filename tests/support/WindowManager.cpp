#include "WindowManager.h"

#include "WaitFor.h"
#include "X11Tools.h"

#include <QFile>

namespace {

const char* const kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
    <keybind key="W-F10"><action name="Maximize"/></keybind>
    <keybind key="W-F8"><action name="MoveResizeTo"><width>600</width><height>500</height></action></keybind>
  </keyboard>
</openbox_config>
)";

// The manager is up once the window it names as its check window exists; a manager that
// ended before may have left the root property naming a window that is gone.
bool ManagerReady() {
    const QString root = x11::Tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    const QString id = root.section("window id # ", 1).trimmed();
    return !id.isEmpty() && x11::Tool("xprop", {"-id", id, "_NET_WM_NAME"}).contains("Openbox");
}

}  // namespace

WindowManager::WindowManager() {
    const QString rc = config_.filePath("rc.xml");
    QFile file(rc);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfig) < 0) return;
    file.close();
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("openbox", {"--sm-disable", "--config-file", rc});
    if (process_.waitForStarted()) testing_support::WaitFor(ManagerReady);
}

WindowManager::~WindowManager() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished();
}

bool WindowManager::Running() const {
    return process_.state() == QProcess::Running && ManagerReady();
}

bool MoveAndWait(unsigned long window) {
    using namespace x11;
    const QPoint from = WindowRect(window).topLeft();
    const QPoint to = from + QPoint(10, 0);
    Tool("xdotool",
         {"windowmove", QString::number(window), QString::number(to.x()), QString::number(to.y())});
    return testing_support::WaitFor([&] { return WindowRect(window).left() != from.x(); });
}
