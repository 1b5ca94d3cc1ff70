#pragma once

#include <chrono>
#include <cstdint>

namespace mci {

// What a wait for the pipeline cost this process, from the moment the object is made: the
// CPU time its threads used against the wall clock's, and the bytes they read. An open that
// runs out of time tells by this which way it got stuck: a slow or busy drive leaves the
// streaming thread blocked in its reads, costing next to nothing, while a parser going round
// on a hostile file keeps a core busy.
class WaitCost {
public:
    WaitCost();

    std::chrono::milliseconds Wall() const;
    std::chrono::milliseconds Cpu() const;
    // Bytes read by the process since; -1 where the kernel does not tell.
    std::int64_t BytesRead() const;
    // The process worked through the wait rather than waited: more than a fifth of one core,
    // which a parser spinning on a loaded machine still gets and a blocked read never uses.
    bool Busy() const;

private:
    std::chrono::steady_clock::time_point wallStart_;
    std::chrono::nanoseconds cpuStart_;
    std::int64_t readStart_;
};

}  // namespace mci
