#include "MediaControls.h"

#include "MprisPlayer.h"
#include "MprisRoot.h"
#include "MprisValues.h"
#include "SessionBus.h"
#include "core/Dispatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

// Off by default, as the media layer's: QT_LOGGING_RULES="tulvex.desktop.debug=true" shows
// which requests from the bus ran, were replaced or were refused.
Q_LOGGING_CATEGORY(lcDesktop, "tulvex.desktop", QtWarningMsg)

namespace {

const char* NameOf(MediaControls::Command command) {
    if (command == &MediaCommands::play) return "Play";
    if (command == &MediaCommands::pause) return "Pause";
    if (command == &MediaCommands::playPause) return "PlayPause";
    if (command == &MediaCommands::stop) return "Stop";
    if (command == &MediaCommands::next) return "Next";
    if (command == &MediaCommands::previous) return "Previous";
    if (command == &MediaCommands::raise) return "Raise";
    if (command == &MediaCommands::quit) return "Quit";
    return "?";
}

// What a user's own press or key reaches the window with; a move of the mouse is no command.
bool IsUserCommand(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
    }
}

// What the state says the player could do: a request for what it cannot (a media key with
// no file open) does nothing. One it could do but not now (Play while playing) is left to
// the program's command, which refuses it as the window's control would.
bool Allowed(MediaControls::Command command, const MediaState& state) {
    if (command == &MediaCommands::play) return state.canPlay;
    if (command == &MediaCommands::pause) return state.canPause;
    if (command == &MediaCommands::playPause)
        return state.status == MediaState::Status::Playing ? state.canPause : state.canPlay;
    if (command == &MediaCommands::stop) return !state.path.isEmpty();
    if (command == &MediaCommands::next) return state.canGoNext;
    if (command == &MediaCommands::previous) return state.canGoPrevious;
    return true;
}

// Whether every window on the screen has been exposed, and so painted: a widget paints the
// moment its window is.
bool WindowsPainted() {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::all_of(windows.begin(), windows.end(), [](const QWindow* window) {
        return !window->isVisible() || window->isExposed();
    });
}

}  // namespace

MediaControls::MediaControls(MediaIdentity identity, MediaCommands commands, QObject* parent)
    : QObject(parent), identity_(std::move(identity)), commands_(std::move(commands)) {
    PublishWhenIdle();
    // Application-wide: a press reaches a child widget of the window, never the window.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

MediaControls::~MediaControls() {
    if (busName_.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QString::fromLatin1(mpris::kObjectPath));
    bus.unregisterService(busName_);
}

// The bus's round trips (the connection, the name asked for) wait until the windows are
// painted and the event loop is about to wait for more: the first picture comes before them,
// and the name still follows within a turn of the loop. A window that is never exposed (shown
// on another desktop, say) or a loop that never waits holds the publication back no longer
// than kLatestPublishMs.
void MediaControls::PublishWhenIdle() {
    const auto publish = [this] {
        if (std::exchange(publishAsked_, true)) return;
        QObject::disconnect(idleWatch_);
        dispatch::Guarded([this] { Publish(); });
    };
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        idleWatch_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [publish] {
            if (WindowsPainted()) publish();
        });
    QTimer::singleShot(kLatestPublishMs, this, publish);
}

void MediaControls::Publish() {
    if (!SessionBusExists()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    auto* object = new QObject(this);
    new MprisRoot(object, *this);
    auto* player = new MprisPlayer(object, *this);
    const QString path = QString::fromLatin1(mpris::kObjectPath);
    if (!bus.registerObject(path, object, QDBusConnection::ExportAdaptors)) {
        delete object;
        return;
    }
    QString name = QStringLiteral("org.mpris.MediaPlayer2.") + identity_.program;
    if (!bus.registerService(name)) {
        name += QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
        if (!bus.registerService(name)) {
            bus.unregisterObject(path);
            delete object;
            return;
        }
    }
    qCDebug(lcDesktop) << "Published on the session bus as" << name;
    player_ = player;
    busName_ = name;
    published_ = Current();
    publishedAt_.start();
}

MediaState MediaControls::Current() const {
    MediaState state;
    dispatch::Guarded([&] {
        if (commands_.state) state = commands_.state();
    });
    return state;
}

// The answer goes back before the command runs: a command that shows an error box would
// otherwise keep the caller waiting until the user closes it.
void MediaControls::Request(Command command) {
    // Raising and quitting are no playback wish a later key could replace.
    if (command == &MediaCommands::raise || command == &MediaCommands::quit) {
        QTimer::singleShot(0, this, [this, command] { Run(command); });
        return;
    }
    const bool posted = waiting_ != nullptr;
    if (posted) qCDebug(lcDesktop) << NameOf(waiting_) << "replaced by" << NameOf(command);
    waiting_ = command;
    if (posted) return;
    QTimer::singleShot(0, this, [this] {
        // Null when the window's own input came first.
        if (const Command command = std::exchange(waiting_, nullptr)) Run(command);
    });
}

void MediaControls::Run(Command command) {
    // The window takes no input while a modal box blocks it (an error box shown by an
    // earlier command, say); a media key is input too. Raising the window is not.
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal && command != &MediaCommands::raise) {
        qCDebug(lcDesktop) << NameOf(command) << "refused: a modal window is up:" << modal->title();
        return;
    }
    qCDebug(lcDesktop) << NameOf(command) << "runs";
    dispatch::Guarded([&] {
        // A copy: the command may end the program, and these controls with it.
        const std::function<void()> run = commands_.*command;
        if (run && Allowed(command, Current())) run();
    });
}

// A press in the window is a later wish than a request still waiting: the waiting one would
// undo it (a Stop clicked, then the next file opened by a queued Next).
bool MediaControls::eventFilter(QObject* watched, QEvent* event) {
    if (waiting_ && IsUserCommand(event) && watched->isWidgetType()) {
        qCDebug(lcDesktop) << NameOf(waiting_) << "dropped: the window was used";
        waiting_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

void MediaControls::SetVolume(double linear) {
    const double level = linear > 0 ? linear : 0.0;  // NaN too
    qCDebug(lcDesktop) << "Volume" << level;
    dispatch::Guarded([&] {
        if (commands_.setVolume) commands_.setVolume(level);
    });
}

void MediaControls::StateChanged() {
    if (busName_.isEmpty() || signalDue_) return;
    signalDue_ = true;
    QTimer::singleShot(0, this, [this] {
        signalDue_ = false;
        dispatch::Guarded([this] { SignalChanges(); });
    });
}

void MediaControls::SignalChanges() {
    const MediaState now = Current();
    const QVariantMap changed = mpris::ChangedProperties(published_, now);
    const bool jumped = mpris::Jumped(published_, publishedAt_.restart() * 1000, now);
    published_ = now;
    if (jumped) emit player_->Seeked(now.positionUs);
    if (changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(mpris::kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(mpris::kPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
