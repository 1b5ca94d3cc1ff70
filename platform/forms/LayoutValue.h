#pragma once
// A property value as the layout reader found it, with where it stands in the file. The
// As* accessors throw LayoutValueError when the value is of another kind; the form loader
// adds the file, line and column.

#include "core/Exception.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class LayoutValueError : public Exception {
    using Exception::Exception;
};

struct LayoutValue {
    enum class Kind { Integer, Number, String, Identifier, Set };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    double number = 0;
    QString text;       // String: the decoded text; Identifier: the name
    QStringList items;  // Set: its identifiers, in order
    int line = 0;
    int column = 0;

    std::int64_t AsInteger() const;
    int AsInt() const;        // also checks the range of int
    double AsNumber() const;  // an Integer or a Number
    const QString& AsString() const;
    const QString& AsIdentifier() const;
    bool AsBool() const;  // True or False
    const QStringList& AsSet() const;
    // An identifier out of `allowed`; the error lists them.
    const QString& AsOneOf(const QStringList& allowed) const;
    // A set whose every item is out of `allowed`.
    const QStringList& AsSetOf(const QStringList& allowed) const;
    QString Describe() const;  // for error messages
};
