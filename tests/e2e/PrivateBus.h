#pragma once
// A session message bus of the test's own (dbus-daemon), and gdbus and playerctl as the
// clients a desktop's media controls would be: calls, property reads, a monitor of the
// signals one name sends, and playerctl's commands as a user types them.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();  // stops the daemon, which ends every connection to it

    bool Started() const { return !address_.isEmpty(); }
    // The system environment with this bus as the session's.
    QProcessEnvironment Environment() const;
    // The names on the bus right now.
    QStringList Names() const;
    bool HasName(const QString& name) const { return Names().contains(name); }
    const QString& Address() const { return address_; }

    // Calls `method` (interface.Method) on the MPRIS object of `dest`; gdbus's output, empty
    // when the call failed.
    QString Call(const QString& dest, const QString& method, const QStringList& args = {}) const;
    // A property as gdbus prints it, without the reply's tuple: "<'Playing'>".
    QString Get(const QString& dest, const QString& interface, const QString& name) const;

    // Collects what `dest` signals from now on, as gdbus monitor prints it.
    void Monitor(const QString& dest);
    // Waits for a signal line containing every one of `texts` that arrived since the last
    // wait that found one.
    bool WaitForSignal(const QStringList& texts, int timeoutMs = 5000);
    const QString& Signals() const { return signals_; }

    // playerctl with `args` for `player` (the bus name's last element); what it printed,
    // both streams, and whether it exited with 0.
    struct Answer {
        bool ok = false;
        QString text;
    };
    Answer Playerctl(const QString& player, const QStringList& args) const;
    // A playerctl that runs on (--follow) until the bus stops; prints to its stdout.
    std::unique_ptr<QProcess> StartPlayerctl(const QString& player, const QStringList& args) const;

private:
    QString Gdbus(const QStringList& args) const;

    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<QProcess> monitor_;
    QString address_;
    QString signals_;
    qsizetype seen_ = 0;
};
