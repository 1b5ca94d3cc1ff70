#include "X11Session.h"

#include "WaitFor.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <cstdlib>

namespace e2e {

QString Tool(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::unique_ptr<QProcess> StartProgram(const QString& name, const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const char* bin = std::getenv("TULVEX_BIN");
    process->start(QString::fromLocal8Bit(bin ? bin : "bin") + "/" + name, args);
    process->waitForStarted();
    return process;
}

unsigned long FindWindow(const QString& title, int timeoutMs) {
    unsigned long found = 0;
    testing_support::WaitFor(
        [&] {
            const QString out = Tool("xdotool", {"search", "--onlyvisible", "--name",
                                                 "^" + QRegularExpression::escape(title) + "$"});
            found = out.section('\n', 0, 0).trimmed().toULong();
            return found != 0;
        },
        timeoutMs);
    return found;
}

QRect WindowRect(unsigned long window) {
    const QString info = Tool("xwininfo", {"-id", QString::number(window)});
    auto field = [&](const char* name) {
        const QRegularExpression re(QString::fromLatin1(name) + R"(:\s+(-?\d+))");
        return re.match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

QStringList ViewableWindows() {
    QStringList ids;
    const QString tree = Tool("xwininfo", {"-root", "-children"});
    for (const QString& line : tree.split('\n')) {
        const QString id = line.trimmed().section(' ', 0, 0);
        if (!id.startsWith("0x")) continue;
        if (Tool("xwininfo", {"-id", id}).contains("IsViewable")) ids << id;
    }
    return ids;
}

WindowManager::WindowManager() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("openbox", {"--sm-disable"});
    process_.waitForStarted();
    // openbox is ready once it owns the screen's window manager selection.
    testing_support::WaitFor([] { return Tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); });
}

WindowManager::~WindowManager() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished();
}

bool WindowManager::Running() const { return process_.state() == QProcess::Running; }

}  // namespace e2e
