#pragma once
// The application's style as the platform chose it, with its standard icons read from their
// files only when one is first drawn or measured. A menu bar builds its overflow button with
// the style's extension arrow before any window shows, and reading that one small picture
// made Qt load every image plug-in it has (the SVG one with its library, the JPEG one with
// libjpeg) to ask each whether it reads PNG, in a start-up that draws no picture of theirs.
// Everything else is the platform's style's own. GUI thread only.

#include <QProxyStyle>

class DeferredIconStyle : public QProxyStyle {
public:
    // Takes `base` over, as QProxyStyle does.
    explicit DeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes the application's style (whichever the platform or the user chose) a
// DeferredIconStyle. The Qt application must exist and no widget yet.
void InstallDeferredIconStyle();
