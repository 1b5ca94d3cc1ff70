#pragma once
// A push button. OnClick runs when the user clicks it or presses Space while it has the focus.

#include "core/Control.h"

class QPushButton;

class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

private:
    QPushButton* button_;
    QString caption_;
};
