#pragma once
// A caption painted straight onto its parent. Non-windowed: it takes no input and lies under
// every windowed control, in creation order among the other non-windowed ones.

#include "core/Control.h"

class QLabel;

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    bool IsWindowed() const override { return false; }

private:
    QLabel* label_;
    QString caption_;
};
