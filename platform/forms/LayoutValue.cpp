#include "LayoutValue.h"

#include <limits>

namespace {
QString KindName(LayoutValue::Kind kind) {
    switch (kind) {
        case LayoutValue::Kind::Integer:
            return QStringLiteral("an integer");
        case LayoutValue::Kind::Number:
            return QStringLiteral("a number");
        case LayoutValue::Kind::String:
            return QStringLiteral("a string");
        case LayoutValue::Kind::Identifier:
            return QStringLiteral("a name");
        case LayoutValue::Kind::Set:
            return QStringLiteral("a set");
    }
    return {};
}

[[noreturn]] void Expected(const LayoutValue& v, const QString& what) {
    throw LayoutValueError(QStringLiteral("expected %1, found %2").arg(what, v.Describe()));
}
}  // namespace

QString LayoutValue::Describe() const {
    switch (kind) {
        case Kind::Integer:
            return QString::number(integer);
        case Kind::Number:
            return QString::number(number);
        case Kind::String:
            return u'"' + text + u'"';
        case Kind::Identifier:
            return text;
        case Kind::Set:
            return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    return KindName(kind);
}

std::int64_t LayoutValue::AsInteger() const {
    if (kind != Kind::Integer) Expected(*this, KindName(Kind::Integer));
    return integer;
}

int LayoutValue::AsInt() const {
    const std::int64_t v = AsInteger();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw LayoutValueError(QStringLiteral("%1 is out of range").arg(v));
    return int(v);
}

double LayoutValue::AsNumber() const {
    if (kind == Kind::Integer) return double(integer);
    if (kind != Kind::Number) Expected(*this, KindName(Kind::Number));
    return number;
}

const QString& LayoutValue::AsString() const {
    if (kind != Kind::String) Expected(*this, KindName(Kind::String));
    return text;
}

const QString& LayoutValue::AsIdentifier() const {
    if (kind != Kind::Identifier) Expected(*this, KindName(Kind::Identifier));
    return text;
}

bool LayoutValue::AsBool() const {
    return AsOneOf({QStringLiteral("False"), QStringLiteral("True")}) == QLatin1String("True");
}

const QStringList& LayoutValue::AsSet() const {
    if (kind != Kind::Set) Expected(*this, KindName(Kind::Set));
    return items;
}

const QString& LayoutValue::AsOneOf(const QStringList& allowed) const {
    const QString& name = AsIdentifier();
    if (!allowed.contains(name))
        Expected(*this, QStringLiteral("one of ") + allowed.join(QStringLiteral(", ")));
    return name;
}

const QStringList& LayoutValue::AsSetOf(const QStringList& allowed) const {
    for (const QString& item : AsSet())
        if (!allowed.contains(item))
            throw LayoutValueError(QStringLiteral("%1 is not one of %2")
                                       .arg(item, allowed.join(QStringLiteral(", "))));
    return items;
}
