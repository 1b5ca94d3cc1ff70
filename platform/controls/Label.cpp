#include "Label.h"

#include <QLabel>

TLabel::TLabel(TComponent* owner) : TControl(owner), label_(new QLabel) {
    // A caption is text, never markup; it starts at the top-left like any static text.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetWidget(label_);
}

void TLabel::SetCaption(const QString& caption) {
    caption_ = caption;
    label_->setText(caption);
}
