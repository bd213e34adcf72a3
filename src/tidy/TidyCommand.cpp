/*
 * Builds the argument list for a tidy run and reads the log it writes. TidyOptionList holds the
 * option names offered to the user, and AppendTidyOption adds one as a dashed word to the command
 * text. SplitCommandLine breaks that text into arguments with shell-like quoting, and
 * TidyArguments appends the log and document paths. DecodeTidyLog turns the log bytes into text,
 * and ParseTidyLogLine pulls the line and column from one of its lines.
 */
#include "TidyCommand.h"

#include "platform/TextCodec.h"
#include "texttools/RusCod.h"

#include <QRegularExpression>

namespace scrivlet {

const QStringList &TidyOptionList()
{
    // Words in angle brackets stand for the value the option takes.
    static const QStringList list = {
        QStringLiteral("indent"),
        QStringLiteral("omit"),
        QStringLiteral("wrap <column>"),
        QStringLiteral("upper"),
        QStringLiteral("clean"),
        QStringLiteral("bare"),
        QStringLiteral("numeric"),
        QStringLiteral("errors"),
        QStringLiteral("quiet"),
        QStringLiteral("xml"),
        QStringLiteral("asxml"),
        QStringLiteral("asxhtml"),
        QStringLiteral("ashtml"),
        QStringLiteral("slides"),
        QStringLiteral("access <level>"),
        QStringLiteral("raw"),
        QStringLiteral("ascii"),
        QStringLiteral("latin1"),
        QStringLiteral("iso2022"),
        QStringLiteral("utf8"),
        QStringLiteral("mac"),
        QStringLiteral("utf16le"),
        QStringLiteral("utf16be"),
        QStringLiteral("utf16"),
        QStringLiteral("win1252"),
        QStringLiteral("big5"),
        QStringLiteral("shiftjis"),
        QStringLiteral("language <lang>"),
        QStringLiteral("config <config.tidy>"),
        QStringLiteral("f <error.log>"),
        QStringLiteral("modify"),
        QStringLiteral("version"),
        QStringLiteral("help"),
        QStringLiteral("help-config"),
        QStringLiteral("show-config"),
    };
    return list;
}

QString AppendTidyOption(const QString &commandBox, const QString &option)
{
    // An empty option leaves the text as is. Otherwise "tidy" with "indent" gives "tidy -indent".
    if (option.isEmpty())
        return commandBox;
    return commandBox + QStringLiteral(" -") + option;
}

QStringList SplitCommandLine(const QString &text)
{
    QStringList words;
    QString word;
    bool inWord = false;
    enum class Quote { None, Single, Double } quote = Quote::None;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (quote) {
        case Quote::Single:
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
            // Quoted characters skip the whitespace handling below, so spaces inside quotes stay
            // in the word.
            continue;
        case Quote::Double:
            if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       (text.at(i + 1) == QLatin1Char('"') ||
                        text.at(i + 1) == QLatin1Char('\\'))) {
                word += text.at(++i);
            } else {
                word += c;
            }
            continue;
        case Quote::None:
            break;
        }
        // Whitespace outside quotes ends a word. A run of spaces adds nothing, since inWord is
        // already false.
        if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        // An opening quote also starts a word, so '' on its own gives one empty argument.
        inWord = true;
        if (c == QLatin1Char('\''))
            quote = Quote::Single;
        else if (c == QLatin1Char('"'))
            quote = Quote::Double;
        else if (c == QLatin1Char('\\') && i + 1 < text.size())
            word += text.at(++i);
        else
            word += c;
    }
    // An unclosed quote runs to the end, as the user most likely meant.
    if (inWord)
        words << word;
    return words;
}

QStringList TidyArguments(const QString &commandBox, const QString &logPath,
                          const QString &documentPath)
{
    // The words of the command text come first, then "-f" with the log path, and the document path
    // last.
    return SplitCommandLine(commandBox) << QStringLiteral("-f") << logPath << documentPath;
}

QString DecodeTidyLog(QByteArrayView bytes)
{
    // Bytes that are not valid UTF-8 are read in the DOS code page.
    QString text = TextCodec::isValidUtf8(bytes) ? QString::fromUtf8(bytes)
                                                 : RusCod::decode(RusCod::CodePage::Dos, bytes);
    // A log written on Windows still shows one line per line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

bool ParseTidyLogLine(const QString &text, int *line, int *column)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*line\s+(\d+)\s+column\s+(\d+)\s+-)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    bool okLine = false;
    bool okColumn = false;
    const int l = m.captured(1).toInt(&okLine);
    const int c = m.captured(2).toInt(&okColumn);
    // Zero, or a number too large for int, fails and leaves *line and *column untouched.
    if (!okLine || !okColumn || l < 1 || c < 1)
        return false;
    *line = l;
    *column = c;
    return true;
}

} // namespace scrivlet
