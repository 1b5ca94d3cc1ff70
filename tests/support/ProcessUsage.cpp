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
           std::to_string(usesPerHalf) + " more: " + perUse + " kB per " + use;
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

}  // namespace

SoakFigures Soak(int count, const char* use, const std::function<void(int first, int n)>& uses,
                 int settleMs) {
    SoakFigures figures;
    figures.use = use;
    figures.usesPerHalf = std::max(1, count / 2);
    figures.start = Trimmed(ProcessUsage::Now());
    uses(0, figures.usesPerHalf);
    if (::testing::Test::HasFatalFailure()) return figures;
    const bool settledHalfway = ProcessUsage::SettlesAt(figures.start, figures.halfway, settleMs);
    figures.halfway = Trimmed(figures.halfway);
    uses(figures.usesPerHalf, figures.usesPerHalf);
    if (::testing::Test::HasFatalFailure()) return figures;
    figures.settled =
        ProcessUsage::SettlesAt(figures.start, figures.end, settleMs) && settledHalfway;
    figures.end = Trimmed(figures.end);
    return figures;
}

bool OneAllocatorArena() {
    return mallopt(M_ARENA_MAX, 1) == 1;
}

}  // namespace testing_support
