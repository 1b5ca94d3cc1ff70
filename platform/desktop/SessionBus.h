#pragma once
// Whether the session has a message bus to publish on, decided without connecting and
// without starting one: an address in DBUS_SESSION_BUS_ADDRESS, or the user's bus socket in
// XDG_RUNTIME_DIR. Left to itself the bus library would launch a bus of its own for a
// session that has none.

bool SessionBusExists();
