#include "Animate.h"

#include <QWidget>

TAnimate::TAnimate(TComponent* owner) : TControl(owner) {
    auto* strip = new QWidget;
    strip->setAccessibleName(QStringLiteral("Animation"));
    SetWidget(strip);
}

void RegisterAnimate(ClassRegistry& registry) {
    registry.Add<TAnimate>(QStringLiteral("TAnimate"), QStringLiteral("TControl"))
        .Property("StopFrame",
                  [](TAnimate& a, const LayoutValue& v) { a.SetStopFrame(v.AsInt()); });
}
