#include "MprisRoot.h"

#include "MediaControls.h"

MprisRoot::MprisRoot(QObject* object, MediaControls& controls)
    : QDBusAbstractAdaptor(object), controls_(controls) {}

QString MprisRoot::Identity() const {
    return controls_.Identity().identity;
}

QString MprisRoot::DesktopEntry() const {
    return controls_.Identity().desktopEntry;
}

void MprisRoot::Raise() {
    controls_.Request(&MediaCommands::raise);
}

void MprisRoot::Quit() {
    controls_.Request(&MediaCommands::quit);
}
