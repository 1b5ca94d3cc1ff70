#include "X11Tools.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cstdlib>

namespace x11 {

QString Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::unique_ptr<QProcess> StartOnDisplay(const QString& path) {
    return StartOnDisplay(path, QProcessEnvironment::systemEnvironment());
}

std::unique_ptr<QProcess> StartOnDisplay(const QString& path, QProcessEnvironment env) {
    auto process = std::make_unique<QProcess>();
    env.insert("QT_QPA_PLATFORM", "xcb");
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(path, {});
    process->waitForStarted();
    return process;
}

namespace {
QString ProgramPath(const QString& name) {
    const char* bin = std::getenv("TULVEX_BIN");
    return QString::fromLocal8Bit(bin ? bin : "bin") + "/" + name;
}
}  // namespace

std::unique_ptr<QProcess> StartProgram(const QString& name) {
    return StartOnDisplay(ProgramPath(name));
}

std::unique_ptr<QProcess> StartProgram(const QString& name, const QProcessEnvironment& env) {
    return StartOnDisplay(ProgramPath(name), env);
}

namespace {
// A program ended by the case before can leave its window on the screen for a moment, under
// the same title; a request sent to it then fails the whole test process (Xlib's default
// error handler exits). Only a window whose program still runs counts.
bool OwnerRuns(unsigned long window) {
    const QString out = Tool("xprop", {"-id", QString::number(window), "-notype", "_NET_WM_PID"});
    const QRegularExpressionMatch pid = QRegularExpression(R"(= (\d+))").match(out);
    if (!pid.hasMatch()) return true;  // a program that does not say: nothing to go by
    QFile stat("/proc/" + pid.captured(1) + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) return false;
    // The state follows the command's closing parenthesis; Z is ended but not yet reaped.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && line[close + 2] != 'Z';
}
}  // namespace

unsigned long FindWindow(const QString& title) {
    const QString pattern = "^" + QRegularExpression::escape(title) + "$";
    unsigned long found = 0;
    testing_support::WaitFor([&] {
        const QString out = Tool("xdotool", {"search", "--onlyvisible", "--name", pattern});
        found = 0;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            const unsigned long window = line.trimmed().toULong();
            if (window != 0 && OwnerRuns(window)) {
                found = window;
                break;
            }
        }
        return found != 0;
    });
    return found;
}

QStringList ViewableWindows() {
    QStringList ids;
    for (const QString& line : Tool("xwininfo", {"-root", "-children"}).split('\n')) {
        const QString id = line.trimmed().section(' ', 0, 0);
        if (id.startsWith("0x") && Tool("xwininfo", {"-id", id}).contains("IsViewable")) ids << id;
    }
    return ids;
}

QStringList NewWindows(const QStringList& before) {
    QStringList windows;
    testing_support::WaitFor([&] {
        windows = ViewableWindows();
        for (const QString& id : before) windows.removeAll(id);
        return !windows.isEmpty();
    });
    return windows;
}

QStringList NewDialogs(const QStringList& before, int timeoutMs) {
    const auto framed = [](const QString& id) {
        return !Tool("xwininfo", {"-id", id}).contains("Override Redirect State: yes");
    };
    QStringList windows;
    testing_support::WaitFor(
        [&] {
            windows.clear();
            for (const QString& id : ViewableWindows())
                if (!before.contains(id) && framed(id)) windows << id;
            return !windows.isEmpty();
        },
        timeoutMs);
    return windows;
}

unsigned long WindowOf(const QProcess& process) {
    const QString pid = QString::number(process.processId());
    unsigned long found = 0;
    testing_support::WaitFor([&] {
        const QString out = Tool("xdotool", {"search", "--onlyvisible", "--pid", pid});
        found = out.section('\n', 0, 0).trimmed().toULong();
        return found != 0;
    });
    return found;
}

QString WindowTitle(unsigned long window) {
    const QString out = Tool("xprop", {"-id", QString::number(window), "-notype", "_NET_WM_NAME"});
    return QRegularExpression(R"re(= "(.*)")re").match(out).captured(1);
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

void Focus(unsigned long window) {
    Tool("xdotool", {"windowfocus", "--sync", QString::number(window)});
}

void Keys(const QStringList& keys) {
    Tool("xdotool", QStringList{"key", "--delay", "60"} + keys);
}

bool ConfirmName(const std::function<bool()>& closed) {
    Keys({"Return"});
    if (testing_support::WaitFor(closed, 2000)) return true;
    Keys({"Return"});
    return testing_support::WaitFor(closed);
}

void ChooseFile(unsigned long window, const std::function<void()>& open, const QString& path) {
    const QStringList before = ViewableWindows();
    open();
    const QStringList dialogs = NewDialogs(before);
    ASSERT_FALSE(dialogs.isEmpty()) << "no open-file dialog";
    Tool("xdotool", {"windowfocus", "--sync", dialogs.first()});
    Keys({"ctrl+a"});
    Tool("xdotool", {"type", "--delay", "5", path});
    ASSERT_TRUE(ConfirmName([&] { return !ViewableWindows().contains(dialogs.first()); }))
        << "the dialog stayed";
    Focus(window);
}

}  // namespace x11
