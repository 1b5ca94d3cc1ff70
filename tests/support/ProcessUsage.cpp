#include "ProcessUsage.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace testing_support {

namespace {

int Entries(const char* dir) {
    return int(QDir(QString::fromLatin1(dir))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

long RssKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace

std::multiset<std::string> ProcessUsage::Descriptors() {
    std::multiset<std::string> targets;
    const QDir dir(QStringLiteral("/proc/self/fd"));
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        char target[512];
        const ssize_t n =
            readlink(dir.filePath(name).toLocal8Bit().constData(), target, sizeof target - 1);
        if (n <= 0) continue;
        std::string kind(target, std::size_t(n));
        // A socket or pipe is told by its kind: its inode is new with every device.
        if (const auto bracket = kind.find(":["); bracket != std::string::npos)
            kind.resize(bracket);
        targets.insert(kind);
    }
    return targets;
}

ProcessUsage ProcessUsage::Now() {
    return {Entries("/proc/self/fd"), Entries("/proc/self/task"), RssKb()};
}

bool ProcessUsage::SettlesAt(const ProcessUsage& start, ProcessUsage& now, int timeoutMs) {
    const bool settled = WaitFor(
        [&] {
            now = Now();
            return now.fds <= start.fds && now.threads <= start.threads;
        },
        timeoutMs);
    now = Now();
    return settled;
}

std::string ProcessUsage::Figures() const {
    return "fds " + std::to_string(fds) + ", threads " + std::to_string(threads) + ", RSS " +
           std::to_string(rssKb) + " kB";
}

WakeUpCounts WakeUps() {
    WakeUpCounts counts;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                counts[task.toLong()] = line.mid(24).trimmed().toLongLong();
    }
    return counts;
}

long long WakeUpsSince(const WakeUpCounts& before) {
    long long total = 0;
    for (const auto& [thread, count] : WakeUps()) {
        const auto then = before.find(thread);
        total += count - (then == before.end() ? 0 : then->second);
    }
    return total;
}

int SoakCount(const char* variable, int normal, int sanitized) {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue(variable, &ok);
    if (ok && asked > 0) return asked;
    return kSanitized ? sanitized : normal;
}

double SoakFigures::RssKbPerUse() const {
    return usesPerHalf > 0 ? double(end.rssKb - halfway.rssKb) / usesPerHalf : 0;
}

std::string SoakFigures::Figures() const {
    char perUse[32];
    std::snprintf(perUse, sizeof perUse, "%.1f", RssKbPerUse());
    return start.Figures() + " at the start; " + halfway.Figures() + " after " +
           std::to_string(usesPerHalf) + " " + use + "s; " + end.Figures() + " after " +
           std::to_string(usesPerHalf) + " more: " + perUse + " kB per " + use +
           (gained.empty() ? "" : "; descriptors added: " + gained);
}

namespace {

// The allocator keeps what is freed for reuse, at the top of its heap or in pages among
// blocks still in use; whether a closed synthesiser's megabytes go back to the system
// depends on what was allocated after them. Handing back all it can before a reading leaves
// resident memory to what is held.
ProcessUsage Trimmed(ProcessUsage usage) {
    malloc_trim(0);
    usage.rssKb = RssKb();
    return usage;
}

// The descriptors in `now` that `before` did not have, by what they lead to.
std::string Added(const std::multiset<std::string>& before, const std::multiset<std::string>& now) {
    std::multiset<std::string> added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::inserter(added, added.end()));
    std::string list;
    for (const std::string& target : added) list += (list.empty() ? "" : ", ") + target;
    return list;
}

// How long the halfway reading waits for what the warm-up left: past it, what is there is
// taken as the plateau (a one-time step), and the second half is held to it.
constexpr int kHalfwayMs = 3000;

}  // namespace

SoakFigures Soak(int count, const char* use, const std::function<void(int first, int n)>& uses,
                 int settleMs) {
    SoakFigures figures;
    figures.use = use;
    figures.usesPerHalf = std::max(1, count / 2);
    figures.start = Trimmed(ProcessUsage::Now());
    const std::multiset<std::string> before = ProcessUsage::Descriptors();
    uses(0, figures.usesPerHalf);
    if (::testing::Test::HasFatalFailure()) return figures;
    ProcessUsage::SettlesAt(figures.start, figures.halfway, std::min(settleMs, kHalfwayMs));
    figures.halfway = Trimmed(figures.halfway);
    uses(figures.usesPerHalf, figures.usesPerHalf);
    if (::testing::Test::HasFatalFailure()) return figures;
    figures.settled = ProcessUsage::SettlesAt(figures.halfway, figures.end, settleMs);
    figures.end = Trimmed(figures.end);
    if (figures.end.fds > figures.start.fds)
        figures.gained = Added(before, ProcessUsage::Descriptors());
    return figures;
}

bool OneAllocatorArena() {
    return mallopt(M_ARENA_MAX, 1) == 1;
}

}  // namespace testing_support
