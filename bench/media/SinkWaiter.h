#pragma once
// Sleeping on the sink's monitor until what it heard settles a question, rather than polling.

#include "SinkListener.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// Sleeps until the listener reports a change that makes `done` hold, or `limit` passes.
class SinkWaiter {
public:
    explicit SinkWaiter(SinkListener& probe) : probe_(probe) {
        probe.OnChange([this] {
            std::lock_guard lock(mutex_);
            changed_.notify_all();
        });
    }
    ~SinkWaiter() { probe_.OnChange(nullptr); }
    SinkWaiter(const SinkWaiter&) = delete;
    SinkWaiter& operator=(const SinkWaiter&) = delete;

    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, done);
    }

private:
    SinkListener& probe_;
    std::mutex mutex_;
    std::condition_variable changed_;
};
