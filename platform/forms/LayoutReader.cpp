#include "LayoutReader.h"

#include <set>

ELayoutError::ELayoutError(const QString& file, int line, int column, const QString& what)
    : Exception(QStringLiteral("%1:%2:%3: %4").arg(file).arg(line).arg(column).arg(what)),
      line_(line),
      column_(column) {}

namespace {

class Reader {
public:
    Reader(const QString& text, const QString& file) : text_(text), file_(file) {}

    LayoutNode ReadFile() {
        SkipBlank();
        LayoutNode root = ReadComponent();
        SkipBlank();
        if (!AtEnd()) Fail(QStringLiteral("unexpected text after the window's closing brace"));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& what) const {
        throw ELayoutError(file_, line_, column_, what);
    }
    [[noreturn]] void FailAt(int line, int column, const QString& what) const {
        throw ELayoutError(file_, line, column, what);
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    QChar Peek() const { return AtEnd() ? QChar() : text_[pos_]; }
    QChar Next() {
        const QChar c = text_[pos_++];
        if (c == u'\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        return c;
    }

    void SkipBlank() {
        while (!AtEnd()) {
            if (Peek().isSpace()) {
                Next();
            } else if (Peek() == u'#') {
                while (!AtEnd() && Peek() != u'\n') Next();
            } else {
                return;
            }
        }
    }

    void Expect(QChar c) {
        SkipBlank();
        if (Peek() != c) Fail(QStringLiteral("expected '%1'").arg(c) + Found());
        Next();
    }

    QString Found() const {
        if (AtEnd()) return QStringLiteral(", found the end of the file");
        return QStringLiteral(", found '%1'").arg(Peek());
    }

    static bool IsNameStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool IsNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

    QString ReadName(const char* what) {
        SkipBlank();
        if (!IsNameStart(Peek())) Fail(QStringLiteral("expected %1").arg(what) + Found());
        QString name;
        while (!AtEnd() && IsNamePart(Peek())) name += Next();
        return name;
    }

    // Name: Class { members }   (the name has been read by the caller when `name` is given)
    LayoutNode ReadComponent(QString name = QString(), int line = 0, int column = 0) {
        LayoutNode node;
        SkipBlank();
        node.line = name.isEmpty() ? line_ : line;
        node.column = name.isEmpty() ? column_ : column;
        node.name = name.isEmpty() ? ReadName("a component name") : name;
        Expect(u':');
        node.className = ReadName("a class name");
        Expect(u'{');
        std::set<QString> seen;
        for (;;) {
            SkipBlank();
            if (AtEnd()) Fail(QStringLiteral("missing '}' for component %1").arg(node.name));
            if (Peek() == u'}') {
                Next();
                return node;
            }
            const int l = line_, c = column_;
            QString member = ReadName("a property or component name");
            SkipBlank();
            if (Peek() == u':') {
                node.children.push_back(ReadComponent(member, l, c));
                continue;
            }
            while (Peek() == u'.') {
                Next();
                member += u'.' + ReadName("a property name after '.'");
                SkipBlank();
            }
            if (!seen.insert(member).second)
                FailAt(l, c, QStringLiteral("property %1 is set twice").arg(member));
            Expect(u'=');
            node.properties.push_back({member, ReadValue(), l, c});
        }
    }

    LayoutValue ReadValue() {
        SkipBlank();
        LayoutValue v;
        v.line = line_;
        v.column = column_;
        const QChar c = Peek();
        if (c == u'"') {
            v.kind = LayoutValue::Kind::String;
            v.text = ReadString();
        } else if (c == u'-' || c.isDigit()) {
            ReadNumber(v);
        } else if (c == u'[') {
            v.kind = LayoutValue::Kind::Set;
            Next();
            SkipBlank();
            if (Peek() != u']') {
                for (;;) {
                    v.items << ReadName("a set member");
                    SkipBlank();
                    if (Peek() == u']') break;
                    Expect(u',');
                }
            }
            Next();
        } else if (IsNameStart(c)) {
            v.kind = LayoutValue::Kind::Identifier;
            v.text = ReadName("a value");
        } else {
            Fail(QStringLiteral("expected a value") + Found());
        }
        return v;
    }

    void ReadNumber(LayoutValue& v) {
        QString digits;
        if (Peek() == u'-') digits += Next();
        bool fraction = false;
        while (!AtEnd() && (Peek().isDigit() || (Peek() == u'.' && !fraction))) {
            fraction = fraction || Peek() == u'.';
            digits += Next();
        }
        bool ok = false;
        if (fraction) {
            v.kind = LayoutValue::Kind::Number;
            v.number = digits.toDouble(&ok);
        } else {
            v.kind = LayoutValue::Kind::Integer;
            v.integer = digits.toLongLong(&ok);
        }
        if (!ok) FailAt(v.line, v.column, QStringLiteral("'%1' is not a number").arg(digits));
    }

    QString ReadString() {
        const int l = line_, c = column_;
        Next();  // the opening quote
        QString out;
        for (;;) {
            if (AtEnd() || Peek() == u'\n') FailAt(l, c, QStringLiteral("unterminated string"));
            const QChar ch = Next();
            if (ch == u'"') return out;
            if (ch != u'\\') {
                out += ch;
                continue;
            }
            if (AtEnd()) FailAt(l, c, QStringLiteral("unterminated string"));
            const QChar esc = Next();
            switch (esc.unicode()) {
                case u'"':
                    out += u'"';
                    break;
                case u'\\':
                    out += u'\\';
                    break;
                case u'n':
                    out += u'\n';
                    break;
                case u't':
                    out += u'\t';
                    break;
                case u'u':
                    out += ReadUnicodeEscape();
                    break;
                default:
                    Fail(QStringLiteral("unknown escape '\\%1'").arg(esc));
            }
        }
    }

    QChar ReadUnicodeEscape() {
        QString hex;
        for (int i = 0; i < 4 && !AtEnd(); ++i) hex += Next();
        bool ok = false;
        const uint code = hex.toUInt(&ok, 16);
        if (!ok || hex.size() != 4) Fail(QStringLiteral("\\u needs four hexadecimal digits"));
        return QChar(char16_t(code));
    }

    const QString& text_;
    const QString& file_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace

LayoutNode ReadLayout(const QString& text, const QString& fileName) {
    return Reader(text, fileName).ReadFile();
}
