#include "Button.h"

#include "core/Dispatch.h"

#include <QPushButton>

TButton::TButton(TComponent* owner) : TControl(owner), button_(new QPushButton) {
    // Neither default nor cancel button: Enter and Escape belong to nobody.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, button_,
                     dispatch::Guard([this](bool) { Click(); }));
    SetWidget(button_);
}

void TButton::SetCaption(const QString& caption) {
    caption_ = caption;
    button_->setText(caption);
}
