#include "MediaPlayerButtonAccessible.h"

#include "MediaPlayerBar.h"

MediaPlayerButtonAccessible::MediaPlayerButtonAccessible(MediaPlayerBar* bar, TMPBtnType button)
    : bar_(bar), button_(button) {}

QString MediaPlayerButtonAccessible::NameOf(TMPBtnType button) {
    switch (button) {
        case btPlay:
            return QStringLiteral("Play");
        case btPause:
            return QStringLiteral("Pause");
        case btStop:
            return QStringLiteral("Stop");
        case btNext:
            return QStringLiteral("Next");
        case btPrev:
            return QStringLiteral("Previous");
        case btStep:
            return QStringLiteral("Step");
        case btBack:
            return QStringLiteral("Back");
        case btRecord:
            return QStringLiteral("Record");
        case btEject:
            return QStringLiteral("Eject");
    }
    return {};
}

bool MediaPlayerButtonAccessible::isValid() const {
    return bar_ && !bar_->ButtonRect(button_).isEmpty();
}

QWindow* MediaPlayerButtonAccessible::window() const {
    return bar_ ? bar_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MediaPlayerButtonAccessible::parent() const {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
}

QString MediaPlayerButtonAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? NameOf(button_) : QString();
}

QRect MediaPlayerButtonAccessible::rect() const {
    if (!bar_) return {};
    const QRect r = bar_->ButtonRect(button_);
    return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State MediaPlayerButtonAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.disabled = !bar_->IsActive(button_);
    s.focusable = true;
    s.focused = bar_->hasFocus() && bar_->FocusedButton() == button_;
    s.pressed = bar_->HeldButton() == button_ && bar_->HeldDown();
    return s;
}

void* MediaPlayerButtonAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList MediaPlayerButtonAccessible::actionNames() const {
    return isValid() ? QStringList{pressAction()} : QStringList{};
}

void MediaPlayerButtonAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction() || !isValid()) return;
    // Queued: the press may end in an error box whose loop would otherwise hold the
    // assistive technology's call unanswered for as long as the box is up.
    QMetaObject::invokeMethod(
        bar_.data(),
        [bar = bar_, button = button_] {
            if (bar) bar->Click(button);
        },
        Qt::QueuedConnection);
}
