#include "Control.h"

#include <QWidget>

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    delete widget_.data();
}

QWidget* TControl::Widget() const {
    return widget_;
}

void TControl::SetWidget(QWidget* widget) {
    widget_ = widget;
    widget_->setGeometry(bounds_);
    ShowIfPlaced();
    ApplyFont();
}

void TControl::SetParentWidget(QWidget* parent) {
    if (!widget_) return;
    widget_->setParent(parent);
    widget_->setGeometry(bounds_);
    ShowIfPlaced();
}

void TControl::SetBounds(const QRect& bounds) {
    bounds_ = bounds;
    if (widget_) widget_->setGeometry(bounds_);
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    ShowIfPlaced();
}

void TControl::ShowIfPlaced() {
    // A widget without a parent is a window of its own: showing it would open one.
    if (widget_ && widget_->parentWidget()) widget_->setVisible(visible_);
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    parentFont_ = false;
    ApplyFont();
}

void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    ApplyFont();
}

void TControl::ApplyFont() {
    if (!widget_) return;
    if (parentFont_) {
        widget_->setFont(QFont());  // an empty font resolves nothing: the parent's shows
        return;
    }
    widget_->setFont(font_.ToQFont());
    if (auto color = ColorByName(font_.Color)) {
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::WindowText, *color);
        palette.setColor(QPalette::ButtonText, *color);
        palette.setColor(QPalette::Text, *color);
        widget_->setPalette(palette);
    }
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}
