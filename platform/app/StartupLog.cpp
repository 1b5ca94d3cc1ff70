#include "StartupLog.h"

#include <atomic>
#include <chrono>

Q_LOGGING_CATEGORY(lcStartup, "tulvex.startup", QtWarningMsg)

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point loaded = Clock::now();
std::atomic<Clock::rep> previous{0};  // since `loaded`, in the clock's ticks

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void LogStartupStep(const char* step) {
    if (!lcStartup().isDebugEnabled()) return;
    const Clock::duration since = Clock::now() - loaded;
    const Clock::duration step_ = since - Clock::duration(previous.exchange(since.count()));
    qCDebug(lcStartup, "%8.2f ms (+%.2f) %s", Ms(since), Ms(step_), step);
}
