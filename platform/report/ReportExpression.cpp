/*
 * Parses report texts into segments and expression trees by recursive descent. TextTemplate::parse
 * cuts a text at its square brackets and hands the inside of each pair to parseExpression, which
 * runs a new ExpressionParser over it. The parser's methods share one cursor, pos_, that only
 * moves forward. Names of fields, variables and functions are recorded in the tree without being
 * looked up, so an unknown name passes here. Malformed input ends in a ReportError that quotes the
 * text.
 */
#include "platform/report/ReportExpression.h"

#include "platform/report/ReportError.h"

namespace platform {

namespace {

// Holds a view, not a copy, so the parsed string must outlive the parser; parseExpression keeps to
// this by using the parser as a temporary.
class ExpressionParser {
public:
    explicit ExpressionParser(QStringView text) : text_(text) {}

    // The whole text must be one expression: "a b" yields the name a, then fails on the leftover
    // "b" instead of dropping it.
    ExprNode parseAll()
    {
        ExprNode node = parseConcat();
        skipBlanks();
        if (pos_ < text_.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(text_.mid(pos_).toString()));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("Expression \"%1\": %2").arg(text_.toString(), what));
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }

    // Blanks before c are consumed even when c is not found, so callers must not rely on pos_
    // staying put after false.
    bool take(QChar c)
    {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // A lone operand is returned unwrapped, so a Concat node has at least two arguments. a + b + c
    // becomes one flat node with three, while a + (b + c) keeps the inner node nested.
    ExprNode parseConcat()
    {
        ExprNode first = parsePrimary();
        if (!take(u'+'))
            return first;
        ExprNode concat;
        concat.kind = ExprNode::Kind::Concat;
        concat.args.push_back(std::move(first));
        do {
            concat.args.push_back(parsePrimary());
        } while (take(u'+'));
        return concat;
    }

    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

    QString readName()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
        return text_.mid(start, pos_ - start).toString();
    }

    // The first character decides the kind of value. Digits are tested before names because
    // isNameChar accepts digits too; a name can therefore start with a digit only after "$" or a
    // qualifier's dot.
    ExprNode parsePrimary()
    {
        skipBlanks();
        if (pos_ >= text_.size())
            fail(QStringLiteral("value missing at the end"));
        const QChar c = text_[pos_];
        ExprNode node;
        if (c == u'"') {
            ++pos_;
            QString value;
            for (;;) {
                if (pos_ >= text_.size())
                    fail(QStringLiteral("text literal not closed"));
                if (text_[pos_] == u'"') {
                    // A doubled quote stands for one quote and does not end the literal: "a""b"
                    // gives a"b.
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
                        value.append(u'"');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                value.append(text_[pos_++]);
            }
            node.literal = value;
            return node;
        }
        // The minus is only the sign of a number, there is no subtraction: "-x" scans just "-" and
        // fails as a bad number. The loop takes any run of digits and points, leaving the
        // conversion to reject "1.2.3".
        if (c.isDigit() || c == u'-') {
            const qsizetype start = pos_++;
            while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == u'.'))
                ++pos_;
            const QString number = text_.mid(start, pos_ - start).toString();
            bool ok = false;
            // The point picks the type: 12 becomes a qlonglong, 12.0 a double. An integer too
            // large for qlonglong fails the conversion and is reported as a bad number.
            if (number.contains(u'.')) {
                const double d = number.toDouble(&ok);
                node.literal = d;
            } else {
                const qlonglong n = number.toLongLong(&ok);
                node.literal = n;
            }
            if (!ok)
                fail(QStringLiteral("bad number \"%1\"").arg(number));
            return node;
        }
        if (c == u'$') {
            ++pos_;
            node.kind = ExprNode::Kind::Variable;
            // readName skips no blanks, so the name must follow the "$" directly.
            node.name = readName();
            if (node.name.isEmpty())
                fail(QStringLiteral("variable name missing after \"$\""));
            return node;
        }
        if (c == u'(') {
            ++pos_;
            ExprNode inner = parseConcat();
            if (!take(u')'))
                fail(QStringLiteral("\")\" missing"));
            return inner;
        }
        if (!isNameChar(c))
            fail(QStringLiteral("unexpected \"%1\"").arg(c));
        QString name = readName();
        // The dot is tested without skipping blanks, so "a.b" is a qualified name but "a .b" is an
        // error.
        if (pos_ < text_.size() && text_[pos_] == u'.') {
            ++pos_;
            node.kind = ExprNode::Kind::Name;
            node.qualifier = name;
            node.name = readName();
            if (node.name.isEmpty())
                fail(QStringLiteral("field name missing after \"%1.\"").arg(name));
            return node;
        }
        if (take(u'(')) {
            node.kind = ExprNode::Kind::Call;
            // Lower case lets functions be matched in any case; the error message below still
            // shows the name as written.
            node.name = name.toLower();
            // An empty argument list is accepted, and the number of arguments is not checked here.
            // A trailing comma fails, since parseConcat then meets ")" where a value must stand.
            if (!take(u')')) {
                do {
                    node.args.push_back(parseConcat());
                } while (take(u','));
                if (!take(u')'))
                    fail(QStringLiteral("\")\" missing after the arguments of %1").arg(name));
            }
            return node;
        }
        node.kind = ExprNode::Kind::Name;
        node.name = name;
        return node;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

} // namespace

// Empty or blank text throws as well, because a value is required.
ExprNode TextTemplate::parseExpression(const QString& text)
{
    return ExpressionParser(text).parseAll();
}

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate result;
    QString literal;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c != u'[') {
            literal.append(c);
            ++i;
            continue;
        }
        // Only an opening bracket needs doubling; a "]" outside an expression is ordinary text.
        if (i + 1 < n && text[i + 1] == u'[') {
            literal.append(u'[');
            i += 2;
            continue;
        }
        // Find the closing bracket outside text literals.
        qsizetype j = i + 1;
        // A "]" inside quotes belongs to the literal. A doubled quote flips the flag twice and so
        // leaves it unchanged.
        bool inQuotes = false;
        for (; j < n; ++j) {
            if (text[j] == u'"')
                inQuotes = !inQuotes;
            else if (text[j] == u']' && !inQuotes)
                break;
        }
        if (j >= n)
            throw ReportError(QStringLiteral("Text \"%1\": \"]\" missing").arg(text));
        // Pending fixed text goes in first to keep the segments in reading order; adjacent
        // expressions get no empty segment between them.
        if (!literal.isEmpty()) {
            result.segments.push_back({literal, false, {}});
            literal.clear();
        }
        Segment segment;
        segment.hasExpression = true;
        // For "No [a]" i is 3 and j is 5, so mid(4, 1) gives "a" and scanning resumes at 6.
        segment.expression = parseExpression(text.mid(i + 1, j - i - 1));
        result.segments.push_back(std::move(segment));
        i = j + 1;
    }
    if (!literal.isEmpty())
        result.segments.push_back({literal, false, {}});
    return result;
}

// True for an empty text too, which has no segments.
bool TextTemplate::isConstant() const
{
    for (const Segment& s : segments) {
        if (s.hasExpression)
            return false;
    }
    return true;
}

} // namespace platform
