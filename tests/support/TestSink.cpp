#include "TestSink.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testing_support {

std::string TestSinkMonitor() {
    const char* sink = std::getenv("TULVEX_TEST_SINK");
    if (sink && *sink) return std::string(sink) + ".monitor";
    ADD_FAILURE() << "TULVEX_TEST_SINK is not set: this test listens to the test sound "
                     "server; run it inside the test environment, as in "
                     "scripts/test-env.sh ctest --test-dir build -R <test>";
    return {};
}

}  // namespace testing_support
