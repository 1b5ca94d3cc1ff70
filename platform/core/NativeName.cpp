#include "NativeName.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + the byte, for bytes 0x80..0xFF

// The low half of a surrogate pair (an emoji, say) can fall in the same range.
bool IsEscape(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    return c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && text[i - 1].isHighSurrogate());
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, or 0: strict, so that overlong forms,
// surrogates and code points past U+10FFFF count as stray bytes.
int SequenceLength(const QByteArray& s, qsizetype at) {
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > s.size()) return 0;
    if (b(1) < low || b(1) > high) return 0;
    for (int i = 2; i < length; ++i)
        if (!IsContinuation(b(i))) return 0;
    return length;
}

}  // namespace

QString NativeNameText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    qsizetype run = 0;  // start of the valid run not yet decoded
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = SequenceLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(bytes.constData() + run, i - run);
        text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
        run = ++i;
    }
    text += QString::fromUtf8(bytes.constData() + run, bytes.size() - run);
    return text;
}

QByteArray NativeNameBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsEscape(text, i)) continue;
        bytes += QStringView(text).mid(run, i - run).toUtf8();
        bytes += char(text[i].unicode() - kEscapeBase);
        run = i + 1;
    }
    bytes += QStringView(text).mid(run).toUtf8();
    return bytes;
}

bool HasEscapedBytes(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsEscape(text, i)) return true;
    return false;
}

QString NativeNameShown(const QString& text) {
    return HasEscapedBytes(text) ? QString::fromUtf8(NativeNameBytes(text)) : text;
}
