#pragma once
// What this process holds (open descriptors, threads, resident memory), for the soak tests
// that repeat a use hundreds or thousands of times and compare the start with the end.

#include <string>

namespace testing_support {

struct ProcessUsage {
    int fds = 0;
    int threads = 0;
    long rssKb = 0;

    static ProcessUsage Now();
    // Waits (pumping events, at most `timeoutMs`) until descriptors and threads are back at
    // `start` or below, since a closed device's last threads may still be on their way out;
    // `now` gets the last figures. False if they did not come back.
    static bool SettlesAt(const ProcessUsage& start, ProcessUsage& now, int timeoutMs = 20000);
    std::string Figures() const;  // "fds N, threads N, RSS N kB"
};

// The sanitizers' allocator holds freed memory back for a while (the quarantine), so resident
// memory says nothing about leaks there; and every use costs several times as much.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitized = false;
#endif

// How many uses a soak makes: the positive number in the environment variable `variable`
// (a long run on demand; see the README's "Long use"), else `normal`, or `sanitized` under
// the sanitizers.
int SoakCount(const char* variable, int normal, int sanitized);

}  // namespace testing_support
