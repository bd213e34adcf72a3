/*
 * Evaluates a calculator expression with a recursive-descent parser: a sum is built from terms, a
 * term from signed factors, and a factor from a number or a bracket with optional trailing per
 * cent signs. Each level reads from one shared position in the text and skips blanks itself; the
 * first error throws a ParseError, which Evaluate turns into a failed Evaluation with its message.
 * A per cent that stands as a whole term after + or - takes that share of the left side, so 200 +
 * 10% is 220. FormatNumber and HexText turn a result into the decimal and hexadecimal text the
 * window shows.
 */
#include "utilities/calculator/Expression.h"

#include <cmath>

namespace scrivlet {

namespace {

// An error stops the parse at once; the first one found is the one shown.
struct ParseError
{
    QString message;
};

// A term that is a single "x%" keeps its per cent, so + and - can take that share of the
// left side instead of x/100.
struct Term
{
    double value = 0;
    std::optional<double> percent;
};

class Parser
{
public:
    // Only a reference to the text is kept, so the string must live as long as the parser;
    // Evaluate uses the parser within one expression.
    explicit Parser(const QString &text) : m_text(text) {}

    double parseAll()
    {
        skipBlanks();
        // An empty or all-blank line gets its own message instead of the unfinished-expression
        // error.
        if (atEnd())
            throw ParseError{QStringLiteral("Введите выражение")};
        const double value = parseSum();
        skipBlanks();
        // Text left over after a complete sum is an error: a stray ')' as in "2)" has its own
        // message, and anything else, as in "2 3", is reported with its character and position.
        if (!atEnd()) {
            if (peek() == QLatin1Char(')'))
                throw ParseError{QStringLiteral("Лишняя закрывающая скобка")};
            throw unexpected();
        }
        return value;
    }

private:
    double parseSum()
    {
        double left = parseTerm().value;
        for (;;) {
            skipBlanks();
            const QChar op = peek();
            if (op != QLatin1Char('+') && op != QLatin1Char('-') && op != QChar(0x2212))
                return left;
            ++m_pos;
            const Term right = parseTerm();
            // Left is the running sum, so a per cent takes its share of everything before it: 50 -
            // 10% is 45, and 100 + 10 + 10% is 110 + 11 = 121.
            const double amount = right.percent ? left * *right.percent / 100 : right.value;
            left = op == QLatin1Char('+') ? left + amount : left - amount;
        }
    }

    Term parseTerm()
    {
        Term term = parseUnary();
        for (;;) {
            skipBlanks();
            const QChar op = peek();
            // Besides * and /, the signs × and ÷ and ':' also multiply and divide.
            const bool times = op == QLatin1Char('*') || op == QChar(0x00D7);
            const bool divide =
                op == QLatin1Char('/') || op == QChar(0x00F7) || op == QLatin1Char(':');
            if (!times && !divide)
                return term;
            ++m_pos;
            const double right = parseUnary().value;
            // Only an exact zero is refused, after the right side is parsed, so "1/(2-2)" fails
            // here as well.
            if (divide && right == 0)
                throw ParseError{QStringLiteral("Деление на ноль")};
            // A product or quotient drops the per cent, so 200 + 10%*2 adds the plain 0.2 and
            // gives 200.2.
            term = Term{times ? term.value * right : term.value / right, std::nullopt};
        }
    }

    Term parseUnary()
    {
        skipBlanks();
        const QChar c = peek();
        // Negation flips the kept per cent too, so 50 + -10% takes -5 and gives 45.
        if (c == QLatin1Char('-') || c == QChar(0x2212)) {
            ++m_pos;
            Term inner = parseUnary();
            if (inner.percent)
                inner.percent = -*inner.percent;
            inner.value = -inner.value;
            return inner;
        }
        // A unary plus is just skipped, however many are written.
        if (c == QLatin1Char('+')) {
            ++m_pos;
            return parseUnary();
        }
        return parsePercent();
    }

    Term parsePercent()
    {
        Term term{parsePrimary(), std::nullopt};
        skipBlanks();
        // For example, 200 + 50%% keeps 0.5 as its per cent and adds 1.
        while (peek() == QLatin1Char('%')) {
            ++m_pos;
            // "50%%" is a share of a share; only the last one is taken from the left side.
            term.percent = term.value;
            term.value /= 100;
            skipBlanks();
        }
        return term;
    }

    double parsePrimary()
    {
        skipBlanks();
        // An operator or '(' with nothing after it ends here, as in "2 +".
        if (atEnd())
            throw ParseError{QStringLiteral("Выражение не закончено")};
        const QChar c = peek();
        if (c == QLatin1Char('(')) {
            ++m_pos;
            const double value = parseSum();
            skipBlanks();
            // At the end of the text peek returns a null QChar, so "(2+3" fails here as well.
            if (peek() != QLatin1Char(')'))
                throw ParseError{QStringLiteral("Не хватает закрывающей скобки")};
            ++m_pos;
            return value;
        }
        // A ')' where an operand should be means "()" or a bracket closed too early, as in "(2+)".
        if (c == QLatin1Char(')'))
            throw ParseError{QStringLiteral("Пустые скобки или лишняя закрывающая скобка")};
        // A leading separator starts a number, so ",5" reads as 0.5.
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(','))
            return parseNumber();
        throw unexpected();
    }

    double parseNumber()
    {
        // A "0x" or "0X" prefix switches to hexadecimal, e.g. 0x1F is 31.
        if (peek() == QLatin1Char('0') && m_pos + 1 < m_text.size() &&
            (m_text[m_pos + 1] == QLatin1Char('x') || m_text[m_pos + 1] == QLatin1Char('X')))
            return parseHex();
        QString digits;
        bool point = false;
        while (!atEnd()) {
            const QChar c = peek();
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                digits += c;
            } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                if (point)
                    throw ParseError{QStringLiteral("Лишний десятичный разделитель")};
                point = true;
                digits += QLatin1Char('.');
            } else {
                break;
            }
            ++m_pos;
        }
        // A lone separator holds no digits; "5." still reads as 5.
        if (digits == QLatin1String("."))
            throw ParseError{QStringLiteral("Нет цифр в числе")};
        bool ok = false;
        const double value = digits.toDouble(&ok);
        // A very long run of digits can overflow to infinity, and it is refused here rather than
        // carried into the sum.
        if (!ok || !std::isfinite(value))
            throw ParseError{QStringLiteral("Слишком большое число")};
        return value;
    }

    double parseHex()
    {
        m_pos += 2;
        double value = 0;
        int count = 0;
        while (!atEnd()) {
            const int digit = QStringLiteral("0123456789abcdef").indexOf(peek().toLower());
            if (digit < 0)
                break;
            // Hex digits build up in a double, so very long hex numbers lose exactness instead of
            // wrapping around.
            value = value * 16 + digit;
            ++count;
            ++m_pos;
        }
        if (count == 0)
            throw ParseError{QStringLiteral("Нет цифр после 0x")};
        return value;
    }

    ParseError unexpected() const
    {
        return ParseError{
            QStringLiteral("Непонятный символ «%1» в позиции %2").arg(peek()).arg(m_pos + 1)};
    }

    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end peek gives a null QChar, which matches no operator, digit or bracket, so the
    // callers need no separate end test.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }

    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

Evaluation Evaluate(const QString &expression)
{
    try {
        const double value = Parser(expression).parseAll();
        // Finite numbers can still combine into infinity, e.g. a product of two very large values;
        // such a result gets its own message.
        if (!std::isfinite(value))
            return {false, 0, QStringLiteral("Результат слишком велик")};
        return {true, value, {}};
    } catch (const ParseError &e) {
        return {false, 0, e.message};
    }
}

QString FormatNumber(double value)
{
    // -0, from "0 * -1" for example, compares equal to 0 and so prints as "0", not "-0".
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits hide the rounding of binary fractions, so 0.1 + 0.2 shows 0.3.
    return QString::number(value, 'g', 15);
}

std::optional<QString> HexText(double value)
{
    // Beyond 2^53 a double no longer holds every whole number, so its digits would be made up.
    constexpr double kExact = 9007199254740992.0;
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) > kExact)
        return std::nullopt;
    // The magnitude is converted and the sign put in front, so -255 shows as -FF and not as a
    // two's-complement pattern.
    const auto whole = static_cast<long long>(std::fabs(value));
    const QString digits = QString::number(whole, 16).toUpper();
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace scrivlet
