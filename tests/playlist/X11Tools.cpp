#include "X11Tools.h"

#include "WaitFor.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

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
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(path, {});
    process->waitForStarted();
    return process;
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

}  // namespace x11
