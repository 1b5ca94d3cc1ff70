#include "MenuBar.h"

#include "core/Dispatch.h"

#include <QApplication>
#include <QFocusEvent>

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent) {
    connect(qApp, &QApplication::focusChanged, this,
            dispatch::Guard([this](QWidget* old, QWidget* now) { Noticed(old, now); }));
    // Emitted once the command's handler has returned (and any dialog it showed is gone);
    // by then the walk that chose the command is over.
    connect(this, &QMenuBar::triggered, this,
            dispatch::Guard([this](QAction*) { GiveBackIfIdle(); }));
}

void MenuBar::Noticed(QWidget* old, QWidget* now) {
    if (now == this && old && old != this && old->window() == window()) returnTo_ = old;
}

// A bar that gets the focus back with its window was walked by no one: a walk ends when
// the bar loses the focus. The check waits for the activation to be done.
void MenuBar::focusInEvent(QFocusEvent* event) {
    QMenuBar::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason) return;
    QMetaObject::invokeMethod(this, dispatch::Guard([this] { GiveBackIfIdle(); }),
                              Qt::QueuedConnection);
}

void MenuBar::GiveBackIfIdle() {
    if (window()->focusWidget() != this || QApplication::activePopupWidget()) return;
    QWidget* target = returnTo_;
    if (target && target->window() == window() && target->isVisibleTo(window()) &&
        target->isEnabled()) {
        target->setFocus(Qt::MenuBarFocusReason);
    } else {
        focusNextPrevChild(true);
    }
}
