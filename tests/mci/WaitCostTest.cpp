// How an open that ran out of time tells a parser going round on a file from a drive that is
// slow to answer: real threads spin or block in a read for the length of a wait.
#include "WaitCost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kWait = 400ms;

// Two threads going round, as a parser and its demuxer do: on a loaded machine each gets a
// share of a core, together still well above the bound.
void Spin(std::atomic<bool>& stop) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&] {
            volatile unsigned x = 0;
            while (!stop) x = x * 1664525u + 1013904223u;
        });
    }
    std::this_thread::sleep_for(kWait);
    stop = true;
    for (std::thread& t : threads) t.join();
}

// A read that the other end answers late, as a slow drive's does.
void BlockedRead(std::atomic<bool>&) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread reader([&] {
        char byte = 0;
        EXPECT_EQ(::read(fds[0], &byte, 1), 1);
    });
    std::this_thread::sleep_for(kWait);
    EXPECT_EQ(::write(fds[1], "x", 1), 1);
    reader.join();
    ::close(fds[0]);
    ::close(fds[1]);
}

struct Case {
    const char* name;
    std::function<void(std::atomic<bool>&)> during;
    bool busy;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Wait : public ::testing::TestWithParam<Case> {};

TEST_P(Wait, TellsWorkFromWaiting) {
    const mci::WaitCost cost;
    std::atomic<bool> stop{false};
    GetParam().during(stop);
    EXPECT_GE(cost.Wall(), kWait);
    EXPECT_EQ(cost.Busy(), GetParam().busy)
        << cost.Cpu().count() << " ms of CPU in " << cost.Wall().count() << " ms";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Wait,
                         ::testing::Values(Case{"SpinningParser", Spin, true},
                                           Case{"SlowRead", BlockedRead, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaitCost, CountsTheBytesRead) {
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    const std::vector<char> block(256 * 1024, 'x');
    ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), file), block.size());
    std::fflush(file);
    const mci::WaitCost cost;
    std::vector<char> back(block.size());
    ASSERT_EQ(::pread(fileno(file), back.data(), back.size(), 0), ssize_t(back.size()));
    std::fclose(file);
    EXPECT_GE(cost.BytesRead(), std::int64_t(block.size()));
}

}  // namespace
