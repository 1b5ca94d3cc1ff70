#pragma once
// What assistive technology sees of the bar: a tool bar whose children are its visible
// buttons, each with its name and its enabled, focused and pressed state.

#include "ButtonSet.h"

#include <QAccessibleWidget>

#include <map>

class MediaPlayerBar;

class MediaPlayerBarAccessible : public QAccessibleWidget {
public:
    explicit MediaPlayerBarAccessible(MediaPlayerBar* bar);
    ~MediaPlayerBarAccessible() override;

    // Idempotent; the bar calls it before its first use.
    static void InstallFactory();
    static void NotifyStateChanged(MediaPlayerBar* bar);
    static void NotifyFocusChanged(MediaPlayerBar* bar);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    MediaPlayerBar* Bar() const;
    QAccessibleInterface* ButtonInterface(TMPBtnType button) const;

private:
    // Button interfaces are created on first request and registered with Qt, which hands
    // out ids; they are deleted with this interface.
    mutable std::map<TMPBtnType, QAccessible::Id> ids_;
};
