#pragma once
// The test environment's sound server, which scripts/test-env.sh starts and names in
// TULVEX_TEST_SINK. A test that listens to it has nothing to listen to elsewhere; were it
// skipped there, a broken environment would read as a pass.

#include <string>

namespace testing_support {

// The monitor of the test sink ("<sink>.monitor"). Outside the test environment it records a
// failure in the running test that says how to run it, and is empty.
std::string TestSinkMonitor();

}  // namespace testing_support
