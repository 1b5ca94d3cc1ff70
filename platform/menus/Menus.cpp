#include "Menus.h"

#include "MenuBar.h"
#include "Mnemonics.h"
#include "core/Dispatch.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

void MarkLevel(const std::vector<TMenuItem*>& items) {
    std::vector<TMenuItem*> visible;
    QStringList captions;
    for (TMenuItem* item : items) {
        if (!item->Visible()) continue;
        visible.push_back(item);
        captions << item->Caption();
    }
    const std::vector<int> marks = AutoMnemonics(captions);
    for (size_t i = 0; i < visible.size(); ++i) {
        visible[i]->Action();  // make sure there is something to mark
        visible[i]->ShowCaption(marks[i]);
    }
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    if (parent_) parent_->Unlink(this);
    if (menu_) menu_->Unlink(this);
    for (TMenuItem* item : items_) item->parent_ = nullptr;
    delete dropDown_.data();
    delete action_.data();
}

void TMenuItem::Unlink(TMenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}

void TMenuItem::SetCaption(const QString& caption) {
    caption_ = caption;
    ShowCaption(-1);
    marked_ = false;
}

void TMenuItem::ShowCaption(int mnemonic) {
    mnemonic_ = mnemonic;
    if (action_) action_->setText(WithMnemonic(caption_, mnemonic_));
    if (dropDown_) dropDown_->setTitle(WithMnemonic(caption_, mnemonic_));
}

void TMenuItem::SetVisible(bool visible) {
    visible_ = visible;
    if (action_) action_->setVisible(visible);
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (action_) action_->setEnabled(enabled);
}

void TMenuItem::Add(TMenuItem* item) {
    item->parent_ = this;
    items_.push_back(item);
}

bool TMenuItem::AdoptChild(TComponent& child) {
    auto* item = dynamic_cast<TMenuItem*>(&child);
    if (item) Add(item);
    return item != nullptr;
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

QAction* TMenuItem::Action() {
    if (action_) return action_;
    if (items_.empty()) {
        action_ = new QAction();
        QObject::connect(action_, &QAction::triggered, action_,
                         dispatch::Guard([this](bool) { Click(); }));
    } else {
        dropDown_ = new QMenu();
        for (TMenuItem* item : items_) dropDown_->addAction(item->Action());
        QObject::connect(dropDown_, &QMenu::aboutToShow, dropDown_, dispatch::Guard([this] {
                             if (!marked_ && AutoHotkeys()) MarkDropDown();
                         }));
        action_ = dropDown_->menuAction();
    }
    action_->setVisible(visible_);
    action_->setEnabled(enabled_);
    ShowCaption(mnemonic_);
    return action_;
}

bool TMenuItem::AutoHotkeys() const {
    const TMenuItem* top = this;
    while (top->parent_) top = top->parent_;
    return !top->menu_ || top->menu_->AutoHotkeys();
}

QMenu* TMenuItem::DropDown() const {
    return dropDown_;
}

void TMenuItem::MarkDropDown() {
    marked_ = true;
    MarkLevel(items_);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner) {}

TMainMenu::~TMainMenu() {
    for (TMenuItem* item : items_) item->menu_ = nullptr;
}

void TMainMenu::Unlink(TMenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}

void TMainMenu::Add(TMenuItem* item) {
    item->menu_ = this;
    items_.push_back(item);
}

bool TMainMenu::AdoptChild(TComponent& child) {
    auto* item = dynamic_cast<TMenuItem*>(&child);
    if (item) Add(item);
    return item != nullptr;
}

QMenuBar* TMainMenu::CreateBar(QWidget* parent) {
    auto* bar = new MenuBar(parent);
    for (TMenuItem* item : items_) bar->addAction(item->Action());
    if (autoHotkeys_) MarkLevel(items_);
    return bar;
}
