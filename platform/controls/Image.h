#pragma once
// A picture painted unscaled from the control's top-left corner and clipped at its edges.
// Non-windowed, like TLabel. The layout names the picture by resource: Picture = "BACKDROP"
// is the program's Qt resource ":/BACKDROP".

#include "core/Control.h"

#include <QImage>

class QLabel;

class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);

    const QImage& Picture() const { return picture_; }
    // Throws Exception when the resource is missing or cannot be decoded: a window must
    // never come up with a silently blank picture.
    void LoadPicture(const QString& resourceName);

    bool IsWindowed() const override { return false; }
    void Loaded() override;

private:
    QLabel* label_;
    QImage picture_;
};
