#pragma once
// File names as text, without loss. Linux file names are bytes, and Qt reads them as UTF-8:
// a name written in a legacy 8-bit encoding decodes to U+FFFD and no longer names its file.
// Here each byte that is not part of valid UTF-8 becomes the lone surrogate U+DC80..U+DCFF
// instead, a code unit that valid UTF-8 never decodes to, so the text maps back to exactly
// the bytes it came from. A name that is valid UTF-8 is the same text as Qt makes of it.

#include <QByteArray>
#include <QString>

// The text for a name as the file system holds it.
QString NativeNameText(const QByteArray& bytes);

// The bytes a name's text stands for: UTF-8, with each escaped byte restored.
QByteArray NativeNameBytes(const QString& text);

// Whether the text carries bytes that are not UTF-8.
bool HasEscapedBytes(const QString& text);

// How the name reads to a user: each escaped byte as U+FFFD, as file managers show such names
// (a lone surrogate has no glyph). For showing only; it no longer names the file.
QString NativeNameShown(const QString& text);
