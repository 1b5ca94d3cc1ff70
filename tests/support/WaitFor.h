#pragma once
// Waiting in tests: pump the event loop until a condition holds, never sleep blindly.

#include <functional>
#include <string>

namespace testing_support {

// Processes events until `condition` is true or `timeoutMs` has passed; returns the
// condition's last value.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// Processes events for `ms` milliseconds (for checks that something does NOT happen).
void PumpFor(int ms);

// Path of a generated media fixture (TULVEX_FIXTURES/name).
std::string Fixture(const std::string& name);

}  // namespace testing_support
