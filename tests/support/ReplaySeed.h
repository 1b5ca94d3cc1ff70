#pragma once
// Random orders of presses that a failure can repeat: the seed comes from TULVEX_PRESS_SEED
// when it is set, else from the machine, and is printed either way, so that a failing run's
// log says what to set.

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <random>

namespace testing_support {

// The whole unsigned range is read back: half the seeds the machine gives are above what an
// int holds.
inline unsigned ReplaySeed() {
    bool given = false;
    const unsigned asked = qEnvironmentVariable("TULVEX_PRESS_SEED").toUInt(&given, 0);
    const unsigned seed = given ? asked : std::random_device{}();
    std::printf("TULVEX_PRESS_SEED=%u\n", seed);
    std::fflush(stdout);
    return seed;
}

}  // namespace testing_support
