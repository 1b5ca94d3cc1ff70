#include "ProcessUsage.h"

#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include <unistd.h>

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

}  // namespace testing_support
