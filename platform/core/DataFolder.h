#pragma once
// The programs' data folder: share/tulvex beside the folder that holds the program file, as
// an installation lays it out (PREFIX/bin/TulvexMP, PREFIX/share/tulvex/) and as the build
// tree mirrors it. Found from the program's own location, so an installation works from any
// prefix and nothing is configured.

#include <QString>

// The data folder for a program file in `programDir`, or empty when there is none.
QString DataFolderBeside(const QString& programDir);

// The data folder of the running program (from QCoreApplication::applicationDirPath()).
QString DataFolder();
