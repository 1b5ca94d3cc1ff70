#pragma once
// What this process holds (open descriptors, threads, resident memory), for the soak tests
// that repeat a use hundreds or thousands of times: descriptors, threads and resident memory
// must stop growing.

#include <functional>
#include <map>
#include <set>
#include <string>

namespace testing_support {

struct ProcessUsage {
    int fds = 0;
    int threads = 0;
    long rssKb = 0;

    static ProcessUsage Now();
    // What each open descriptor leads to ("socket", "pipe", "anon_inode", "/memfd:... (deleted)",
    // a path), for saying what a soak's new descriptors are.
    static std::multiset<std::string> Descriptors();
    // Waits (pumping events, at most `timeoutMs`) until descriptors and threads are back at
    // `start` or below, since a closed device's last threads may still be on their way out;
    // `now` gets the last figures. False if they did not come back.
    static bool SettlesAt(const ProcessUsage& start, ProcessUsage& now, int timeoutMs = 20000);
    std::string Figures() const;  // "fds N, threads N, RSS N kB"
};

// The sanitizers' allocator holds freed memory back for a while (the quarantine), so resident
// memory says nothing about leaks there; and every use costs several times as much (the thread
// sanitizer's shadow memory and its slowdown are larger still).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kSanitized =
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
inline constexpr bool kSanitized = false;
#endif

// Wake-ups (voluntary context switches) of each live thread of this process so far, by
// thread id: a process that sits idle shows how often it looks for work.
using WakeUpCounts = std::map<long, long long>;
WakeUpCounts WakeUps();
// How often the threads alive now woke since `before`: those that ended meanwhile left
// with their counts, and a sum over the whole process would go back.
long long WakeUpsSince(const WakeUpCounts& before);

// How many uses a soak makes: the positive number in the environment variable `variable`
// (a long run on demand; see the README's "Long use"), else `normal`, or `sanitized` under
// the sanitizers.
int SoakCount(const char* variable, int normal, int sanitized);

// Past a soak's warm-up, resident memory still climbs for a while, in steps of megabytes as
// the media framework's caches and pools and the allocator's heap fill, and the use at which
// that ends moves from run to run. So memory is compared only between the halfway point and
// the end, and bounded per use: a device kept alive costs each use at least half a megabyte,
// while a late step of a few megabytes, spread over a hundred uses, stays far below that.
// Descriptors and threads can take such a step too, once, on some runs and not others (one
// more descriptor after the first hundred picks, then none, was seen on a clean machine): what
// counts is that the second half, a hundred uses or more, leaves none more behind than the
// first.
struct SoakFigures {
    ProcessUsage start;    // after the warm-up
    ProcessUsage halfway;  // after the first half
    ProcessUsage end;      // after the second
    int usesPerHalf = 0;
    bool settled = false;     // descriptors and threads at the end no more than halfway
    std::string gained;       // the descriptors the soak added, when there are any
    const char* use = "use";  // the word for one use in Figures

    double RssKbPerUse() const;  // growth over the second half
    std::string Figures() const;
};

// Runs `count` uses as two halves (of one use at the least), `uses(first, n)` making uses
// first..first + n - 1 and leaving the process as the warm-up left it (a device closed or
// paused again). Takes the figures at the start, and halfway and at the end after waiting up
// to `settleMs` for descriptors and threads; resident memory is read each time after the
// allocator has handed back what it can. Stops after a half that failed fatally.
SoakFigures Soak(int count, const char* use, const std::function<void(int first, int n)>& uses,
                 int settleMs = 20000);

// Puts the whole process in one allocator arena; meant for a global's initialiser, so that
// it runs before any thread starts. With an arena per thread, the streaming threads of
// hundreds of devices spread their buffers over a dozen arenas, each keeping its high-water
// mark and any freed block as large as a soundfont's samples: resident memory then climbs
// by such a block now and then, hundreds of uses in, and says nothing about what is still
// held. In one arena it measures what is.
bool OneAllocatorArena();

}  // namespace testing_support
