#pragma once
// One button of the bar as assistive technology sees it. It has no QObject of its own; it
// reads everything from the bar, and its press action is the mouse's click.

#include "ButtonSet.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class MediaPlayerBar;

class MediaPlayerButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MediaPlayerButtonAccessible(MediaPlayerBar* bar, TMPBtnType button);

    TMPBtnType Button() const { return button_; }
    static QString NameOf(TMPBtnType button);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<MediaPlayerBar> bar_;
    TMPBtnType button_;
};
