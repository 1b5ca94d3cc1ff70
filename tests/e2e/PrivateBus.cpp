#include "PrivateBus.h"

#include "WaitFor.h"

using testing_support::WaitFor;

PrivateBus::PrivateBus() : daemon_(std::make_unique<QProcess>()) {
    daemon_->start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!daemon_->waitForStarted()) return;
    WaitFor([&] { return daemon_->canReadLine(); });
    address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    if (monitor_) {
        monitor_->kill();
        monitor_->waitForFinished();
    }
    daemon_->kill();
    daemon_->waitForFinished();
}

QProcessEnvironment PrivateBus::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    return env;
}

QString PrivateBus::Gdbus(const QStringList& args) const {
    QProcess gdbus;
    gdbus.setProcessEnvironment(Environment());
    gdbus.start("gdbus", args);
    if (!gdbus.waitForFinished(10000) || gdbus.exitCode() != 0) return {};
    return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed();
}

QStringList PrivateBus::Names() const {
    const QString out =
        Gdbus({"call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
               "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.ListNames"});
    QStringList names;
    for (QString name : out.split(',')) {
        name = name.trimmed().remove('(').remove(')').remove('[').remove(']').remove('\'');
        if (!name.isEmpty()) names << name;
    }
    return names;
}

QString PrivateBus::Call(const QString& dest, const QString& method,
                         const QStringList& args) const {
    return Gdbus(QStringList{"call", "--session", "--dest", dest, "--object-path",
                             "/org/mpris/MediaPlayer2", "--method", method} +
                 args);
}

QString PrivateBus::Get(const QString& dest, const QString& interface, const QString& name) const {
    QString out = Call(dest, "org.freedesktop.DBus.Properties.Get", {interface, name});
    if (out.startsWith('(') && out.endsWith(",)")) out = out.mid(1, out.size() - 3);
    return out;
}

void PrivateBus::Monitor(const QString& dest) {
    monitor_ = std::make_unique<QProcess>();
    monitor_->setProcessEnvironment(Environment());
    QObject::connect(monitor_.get(), &QProcess::readyReadStandardOutput,
                     [this] { signals_ += QString::fromUtf8(monitor_->readAllStandardOutput()); });
    monitor_->start("gdbus", {"monitor", "--session", "--dest", dest});
    monitor_->waitForStarted();
    // The monitor says so once it watches the name.
    WaitFor([&] { return signals_.contains("owner"); });
    seen_ = signals_.size();
}

bool PrivateBus::WaitForSignal(const QStringList& texts, int timeoutMs) {
    return WaitFor(
        [&] {
            qsizetype start = seen_;
            while (true) {
                const qsizetype end = signals_.indexOf('\n', start);
                if (end < 0) return false;
                const QString line = signals_.mid(start, end - start);
                start = end + 1;
                bool all = true;
                for (const QString& text : texts) all = all && line.contains(text);
                if (all) {
                    seen_ = start;
                    return true;
                }
            }
        },
        timeoutMs);
}

PrivateBus::Answer PrivateBus::Playerctl(const QString& player, const QStringList& args) const {
    QProcess playerctl;
    playerctl.setProcessEnvironment(Environment());
    playerctl.setProcessChannelMode(QProcess::MergedChannels);
    playerctl.start("playerctl", QStringList{"--player", player} + args);
    if (!playerctl.waitForFinished(10000)) {
        playerctl.kill();
        playerctl.waitForFinished();
        return {false, "playerctl did not finish: " + args.join(' ')};
    }
    return {playerctl.exitStatus() == QProcess::NormalExit && playerctl.exitCode() == 0,
            QString::fromUtf8(playerctl.readAll()).trimmed()};
}

std::unique_ptr<QProcess> PrivateBus::StartPlayerctl(const QString& player,
                                                     const QStringList& args) const {
    auto playerctl = std::make_unique<QProcess>();
    playerctl->setProcessEnvironment(Environment());
    playerctl->start("playerctl", QStringList{"--player", player} + args);
    playerctl->waitForStarted();
    return playerctl;
}
