#pragma once
// The start-up's own trace, off by default: QT_LOGGING_RULES="tulvex.startup.debug=true"
// shows each step with the milliseconds since the program was loaded (its first static
// initialiser ran, after the dynamic linker's work) and since the step before; work left for
// later says when it finally ran. GUI thread, apart from the catalogue's read (any thread).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

void LogStartupStep(const char* step);
