#pragma once
// Main menus: a TMainMenu holds the menu bar entries, each a TMenuItem that may hold items
// of its own. Captions carry no mnemonic marks; with AutoHotkeys on (the default) a level
// is marked when the bar is built and each drop-down when it first opens.

#include "core/Component.h"

#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TMainMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    void Add(TMenuItem* item);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    TMenuItem* Parent() const { return parent_; }
    // Holds menu items only.
    bool AdoptChild(TComponent& child) override;

    // Runs OnClick; callers are inside the dispatch guard.
    void Click();
    TNotifyEvent OnClick;

    // The Qt action that shows this item: a plain action, or a drop-down's when the item has
    // items of its own. Built on first use; the item owns it.
    QAction* Action();
    QMenu* DropDown() const;
    // Marks the captions of this item's drop-down now (it happens by itself on first open).
    void MarkDropDown();

private:
    friend class TMainMenu;
    friend void MarkLevel(const std::vector<TMenuItem*>& items);
    void ShowCaption(int mnemonic);
    bool AutoHotkeys() const;
    void Unlink(TMenuItem* item);

    QString caption_;
    bool visible_ = true;
    bool enabled_ = true;
    bool marked_ = false;
    int mnemonic_ = -1;
    TMenuItem* parent_ = nullptr;
    TMainMenu* menu_ = nullptr;  // for a menu bar entry
    std::vector<TMenuItem*> items_;
    QPointer<QAction> action_;
    QPointer<QMenu> dropDown_;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    bool AutoHotkeys() const { return autoHotkeys_; }
    void SetAutoHotkeys(bool on) { autoHotkeys_ = on; }

    void Add(TMenuItem* item);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    // Holds menu items only.
    bool AdoptChild(TComponent& child) override;

    // Builds the menu bar (the caller's window takes it) and marks the bar's captions.
    QMenuBar* CreateBar(QWidget* parent);

private:
    friend class TMenuItem;
    void Unlink(TMenuItem* item);
    bool autoHotkeys_ = true;
    std::vector<TMenuItem*> items_;
};

// Marks the visible items of one level by the automatic mnemonic rule.
void MarkLevel(const std::vector<TMenuItem*>& items);
