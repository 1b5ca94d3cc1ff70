// One main for every test binary: GoogleTest inside a QApplication, so that component tests
// can show real widgets (Qt's offscreen platform unless the environment chose another), with
// the programs' own start-up tuning, so that media plays as it does in them.
#include "app/StartupTuning.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) return RUN_ALL_TESTS();
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    InstallStartupTuning();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
