#include "WaitCost.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace mci {

namespace {

std::chrono::nanoseconds ProcessCpu() {
    timespec ts{};
    if (::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return {};
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

// "rchar" counts what read calls returned, from a cache or the drive alike.
std::int64_t ProcessBytesRead() {
    std::FILE* io = std::fopen("/proc/self/io", "re");
    if (!io) return -1;
    char line[128];
    long long bytes = -1;
    while (std::fgets(line, sizeof line, io)) {
        if (std::sscanf(line, "rchar: %lld", &bytes) == 1) break;
    }
    std::fclose(io);
    return bytes;
}

}  // namespace

WaitCost::WaitCost()
    : wallStart_(std::chrono::steady_clock::now()),
      cpuStart_(ProcessCpu()),
      readStart_(ProcessBytesRead()) {}

std::chrono::milliseconds WaitCost::Wall() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 wallStart_);
}

std::chrono::milliseconds WaitCost::Cpu() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(ProcessCpu() - cpuStart_);
}

std::int64_t WaitCost::BytesRead() const {
    const std::int64_t now = ProcessBytesRead();
    return now < 0 || readStart_ < 0 ? -1 : now - readStart_;
}

bool WaitCost::Busy() const {
    return Cpu() * 5 > Wall();
}

}  // namespace mci
