#include "MediaPlayerBarAccessible.h"

#include "MediaPlayerBar.h"
#include "MediaPlayerButtonAccessible.h"

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* bar = qobject_cast<MediaPlayerBar*>(object)) return new MediaPlayerBarAccessible(bar);
    return nullptr;
}

}  // namespace

MediaPlayerBarAccessible::MediaPlayerBarAccessible(MediaPlayerBar* bar)
    : QAccessibleWidget(bar, QAccessible::ToolBar) {}

MediaPlayerBarAccessible::~MediaPlayerBarAccessible() {
    for (const auto& [button, id] : ids_) QAccessible::deleteAccessibleInterface(id);
}

void MediaPlayerBarAccessible::InstallFactory() {
    static const bool installed = (QAccessible::installFactory(&Factory), true);
    (void)installed;
}

MediaPlayerBar* MediaPlayerBarAccessible::Bar() const {
    return static_cast<MediaPlayerBar*>(widget());
}

QAccessibleInterface* MediaPlayerBarAccessible::ButtonInterface(TMPBtnType button) const {
    auto it = ids_.find(button);
    if (it == ids_.end()) {
        auto* iface = new MediaPlayerButtonAccessible(Bar(), button);
        it = ids_.emplace(button, QAccessible::registerAccessibleInterface(iface)).first;
    }
    return QAccessible::accessibleInterface(it->second);
}

int MediaPlayerBarAccessible::childCount() const {
    return int(Bar()->Shown().size());
}

QAccessibleInterface* MediaPlayerBarAccessible::child(int index) const {
    const auto shown = Bar()->Shown();
    if (index < 0 || index >= int(shown.size())) return nullptr;
    return ButtonInterface(shown[index]);
}

int MediaPlayerBarAccessible::indexOfChild(const QAccessibleInterface* iface) const {
    const auto shown = Bar()->Shown();
    for (int i = 0; i < int(shown.size()); ++i)
        if (ButtonInterface(shown[i]) == iface) return i;
    return -1;
}

QAccessibleInterface* MediaPlayerBarAccessible::childAt(int x, int y) const {
    const QPoint local = Bar()->mapFromGlobal(QPoint(x, y));
    for (TMPBtnType b : Bar()->Shown())
        if (Bar()->ButtonRect(b).contains(local)) return ButtonInterface(b);
    return nullptr;
}

QAccessibleInterface* MediaPlayerBarAccessible::focusChild() const {
    return Bar()->hasFocus() ? ButtonInterface(Bar()->FocusedButton()) : nullptr;
}

void MediaPlayerBarAccessible::NotifyStateChanged(MediaPlayerBar* bar) {
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(bar, changed);
    QAccessible::updateAccessibility(&event);
}

void MediaPlayerBarAccessible::NotifyFocusChanged(MediaPlayerBar* bar) {
    if (!QAccessible::isActive() || !bar->hasFocus()) return;
    QAccessibleEvent event(bar, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}
