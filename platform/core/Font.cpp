#include "Font.h"

#include <QApplication>
#include <QPalette>

#include <array>
#include <utility>

namespace {

// The faces the layouts were drawn with are not on a Linux desktop. DejaVu Sans at the same
// pixel size measures 13 px of text height at 11 px, exactly the metric the layouts were
// designed for, so nothing needs scaling at 96 DPI.
void InstallSubstitutes() {
    static const bool once = [] {
        for (const char* face : {"MS Sans Serif", "Verdana", "Tahoma", "Arial"})
            QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    (void)once;
}

}  // namespace

QFont TFont::ToQFont() const {
    InstallSubstitutes();
    QFont font(Name);
    font.setPixelSize(Height < 0 ? -Height : (Height > 0 ? Height : 11));
    font.setBold(Style.contains(QStringLiteral("fsBold")));
    font.setItalic(Style.contains(QStringLiteral("fsItalic")));
    font.setUnderline(Style.contains(QStringLiteral("fsUnderline")));
    font.setStrikeOut(Style.contains(QStringLiteral("fsStrikeOut")));
    return font;
}

std::optional<QColor> ColorByName(const QString& name) {
    const QPalette palette = QApplication::palette();
    static const std::array<std::pair<const char*, QPalette::ColorRole>, 6> roles{{
        {"clBtnFace", QPalette::Button},
        {"clWindow", QPalette::Base},
        {"clWindowText", QPalette::WindowText},
        {"clBtnText", QPalette::ButtonText},
        {"clHighlight", QPalette::Highlight},
        {"clHighlightText", QPalette::HighlightedText},
    }};
    for (const auto& [n, role] : roles)
        if (name == QLatin1String(n)) return palette.color(QPalette::Active, role);
    static const std::array<std::pair<const char*, QRgb>, 6> fixed{{
        {"clBlack", 0x000000},
        {"clWhite", 0xffffff},
        {"clRed", 0xff0000},
        {"clGreen", 0x008000},
        {"clBlue", 0x0000ff},
        {"clGray", 0x808080},
    }};
    for (const auto& [n, rgb] : fixed)
        if (name == QLatin1String(n)) return QColor(rgb);
    if (name.size() == 9 && name.startsWith(u'$')) {
        bool ok = false;
        const uint bgr = name.mid(1).toUInt(&ok, 16);
        if (ok) return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
    }
    return std::nullopt;
}

bool IsCharsetName(const QString& name) {
    static const QStringList names{"ANSI_CHARSET",       "DEFAULT_CHARSET", "SYMBOL_CHARSET",
                                   "EASTEUROPE_CHARSET", "RUSSIAN_CHARSET", "GREEK_CHARSET",
                                   "TURKISH_CHARSET",    "BALTIC_CHARSET",  "OEM_CHARSET"};
    return names.contains(name);
}
