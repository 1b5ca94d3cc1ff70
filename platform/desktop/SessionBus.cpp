#include "SessionBus.h"

#include <QFileInfo>
#include <QString>

#include <cstdlib>

bool SessionBusExists() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    const QFileInfo socket(QString::fromLocal8Bit(runtime) + QStringLiteral("/bus"));
    return socket.exists() && !socket.isDir() && !socket.isFile();
}
