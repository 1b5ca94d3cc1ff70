#pragma once
// The Font.* properties, shared by every class that stores a font.

#include "ClassRegistry.h"
#include "core/Font.h"

template <class T>
void AddFontProperties(ClassRegistry::Builder<T>& builder) {
    auto edit = [](auto change) {
        return [change](T& target, const LayoutValue& v) {
            TFont font = target.Font();
            change(font, v);
            target.SetFont(font);
        };
    };
    builder
        .Property(QStringLiteral("Font.Name"),
                  edit([](TFont& f, const LayoutValue& v) { f.Name = v.AsString(); }))
        .Property(QStringLiteral("Font.Height"),
                  edit([](TFont& f, const LayoutValue& v) { f.Height = v.AsInt(); }))
        .Property(
            QStringLiteral("Font.Charset"), edit([](TFont& f, const LayoutValue& v) {
                if (!IsCharsetName(v.AsIdentifier()))
                    throw LayoutValueError(QStringLiteral("unknown character set %1").arg(v.text));
                f.Charset = v.text;
            }))
        .Property(QStringLiteral("Font.Color"), edit([](TFont& f, const LayoutValue& v) {
                      if (!ColorByName(v.AsIdentifier()))
                          throw LayoutValueError(QStringLiteral("unknown colour %1").arg(v.text));
                      f.Color = v.text;
                  }))
        .Property(QStringLiteral("Font.Style"), edit([](TFont& f, const LayoutValue& v) {
                      f.Style = v.AsSetOf({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
                  }));
}
