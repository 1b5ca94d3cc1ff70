#pragma once
// A font as a layout stores it, and the Qt font it stands for.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = -11;  // negative: character height in pixels; positive: cell height
    QString Charset = QStringLiteral("DEFAULT_CHARSET");  // kept, chooses nothing: text is Unicode
    QString Color = QStringLiteral("clWindowText");
    QStringList Style;  // fsBold, fsItalic, fsUnderline, fsStrikeOut

    QFont ToQFont() const;
};

// The colours a layout may name: the system colours by role and the fixed ones, or a
// "$00BBGGRR" literal. Empty when the name means nothing.
std::optional<QColor> ColorByName(const QString& name);

bool IsCharsetName(const QString& name);
