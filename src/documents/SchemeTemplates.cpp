/*
 * Converts each scheme's .tpl and .atr files between bytes and in-memory lists, and runs the
 * auto-correct and template-insertion rules the editor uses. LoadSchemeTemplates reads every file
 * with ReadDataFile, parses it with fromBytes and keeps a copy as onDisk. SaveSchemeTemplates
 * compares each list with that copy through SaveList and writes only the changed ones, using
 * toBytes and WriteFileSafely. A list whose file could not be read or parsed is marked Failed and
 * carries its message, which both errors() and SaveList rely on. correctionFor and
 * PrepareTemplateBody work on lists already in memory and touch no file.
 */
#include "documents/SchemeTemplates.h"

#include "platform/FileAge.h"
#include "platform/TextCodec.h"
#include "text/WordChars.h"

#include <QFile>
#include <QFileInfo>

namespace scrivlet {

namespace {

// Blanks and control characters, as the file's writers of old trimmed them.
QString TrimBlanks(QStringView s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    // Every code unit up to U+0020 counts as a blank, space included. For "\t name \r" the result
    // is "name", and an all-blank string gives an empty one.
    while (from < to && s[from].unicode() <= ' ')
        ++from;
    while (to > from && s[to - 1].unicode() <= ' ')
        --to;
    return s.sliced(from, to - from).toString();
}

QString OneLine(QString s)
{
    // Names, descriptions and leading lines must each stay on one line. A break left in would
    // split them into lines that read back as something else.
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

CodeTemplate ParseHeader(QStringView line)
{
    CodeTemplate t;
    // Called only for lines that begin with "[", so the slice skips that bracket. "[for | loop]x"
    // gives name "for" and description "loop", "[a]" gives an empty description, and "[a|b" gives
    // description "b".
    const QStringView rest = line.sliced(1);
    qsizetype nameEnd = 0;
    while (nameEnd < rest.size() && rest[nameEnd] != QLatin1Char('|') &&
           rest[nameEnd] != QLatin1Char(']'))
        ++nameEnd;
    t.name = TrimBlanks(rest.first(nameEnd));
    // Only a "|" starts a description; a name stopped by "]" or by the line end has none.
    if (nameEnd < rest.size() && rest[nameEnd] == QLatin1Char('|')) {
        const QStringView after = rest.sliced(nameEnd + 1);
        const qsizetype close = after.indexOf(QLatin1Char(']'));
        t.description = TrimBlanks(close < 0 ? after : after.first(close));
    }
    return t;
}

void AppendLine(QString &out, const QString &line)
{
    // A line beginning with "[" would read back as a header. The blank keeps it body text, at the
    // cost of one leading blank.
    if (line.startsWith(QLatin1Char('[')))
        out += QLatin1Char(' ');
    out += line;
    out += QLatin1Char('\n');
}

QString Unescape(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Pairs are consumed left to right, so the five characters x\\ty give x\ty with a literal
        // backslash, not a tab. A trailing backslash, or one before any other character, is kept,
        // and the next character is read normally.
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            switch (s[i + 1].unicode()) {
            case 't':
                out += QLatin1Char('\t');
                ++i;
                continue;
            case 'n':
                out += QLatin1Char('\n');
                ++i;
                continue;
            case 'r':
                out += QLatin1Char('\r');
                ++i;
                continue;
            case '\\':
            case '#':
                out += s[i + 1];
                ++i;
                continue;
            default:
                break;
            }
        }
        out += c;
    }
    return out;
}

QString Escape(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        // Tabs must be escaped because the first real tab on a line separates key from
        // replacement, and line breaks would split the entry. "#" is left to toBytes.
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The first letter made a capital; the rest unchanged.
QString CapitalizedFirstLetter(QString s)
{
    for (QChar &c : s) {
        if (c.isLetter()) {
            c = c.toUpper();
            break;
        }
    }
    return s;
}

// While typing, any letter or digit goes on with the word, even one that IsWordChar leaves
// out: typing the "ё" of "ещё" must not correct "ещ".
bool ContinuesWord(QChar c)
{
    return IsWordChar(c) || c.isLetterOrNumber();
}

bool ContinuesWordAt(QStringView text, qsizetype offset)
{
    if (offset < 0 || offset >= text.size())
        return false;
    if (IsWordCharAt(text, offset))
        return true;
    const QChar c = text[offset];
    // A character outside the Basic Multilingual Plane is a surrogate pair. Whichever half offset
    // lands on, the pair is joined and the full code point is tested.
    if (c.isHighSurrogate() && offset + 1 < text.size() && text[offset + 1].isLowSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, text[offset + 1]));
    if (c.isLowSurrogate() && offset > 0 && text[offset - 1].isHighSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text[offset - 1], c));
    return c.isLetterOrNumber();
}

enum class ReadResult { Missing, Read, Failed };

// Missing and Failed are kept apart: an absent file gives an empty list that may be written later,
// while an unreadable one is never written over.
ReadResult ReadDataFile(const QString &path, QByteArray *bytes, QString *error)
{
    if (!QFileInfo::exists(path))
        return ReadResult::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return ReadResult::Failed;
    }
    *bytes = file.readAll();
    // The device error is checked after readAll so that a read that stopped partway is not taken
    // as the whole file.
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

template <typename List>
void SaveList(const QString &path, SchemeFileList<List> &list, QStringList &errors)
{
    if (!list.changed())
        return;
    // Reached only for a changed list. An unchanged Failed list passes in silence, while a changed
    // one is reported and left unwritten.
    if (list.state == ListState::Failed) {
        errors << QStringLiteral("Изменения в «%1» не записаны: при запуске этот файл прочитать "
                                 "не удалось, и запись стёрла бы его содержимое.")
                      .arg(path);
        return;
    }
    QString error;
    if (!WriteFileSafely(path, list.list.toBytes(), &error)) {
        errors << QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, error);
        return;
    }
    // The written list becomes the new file contents, so a second save with no edits writes
    // nothing. A Missing list becomes Loaded once its file exists.
    list.onDisk = list.list;
    list.state = ListState::Loaded;
}

} // namespace

SchemeTemplates SchemeTemplates::fromBytes(QByteArrayView bytes)
{
    SchemeTemplates result;
    QStringList body;
    // A body is known to end only at the next header or at the end of input, so lines are
    // collected and stored into the last template at each of those points.
    const auto finishBody = [&] {
        if (!result.templates.isEmpty())
            result.templates.last().body = body.join(QLatin1Char('\n'));
        body.clear();
    };
    for (const QString &line : TextCodec::dataFileLines(bytes)) {
        if (line.startsWith(QLatin1Char('['))) {
            finishBody();
            result.templates.append(ParseHeader(line));
        } else if (result.templates.isEmpty()) {
            // Lines count as leading lines only while no header has been seen.
            result.leadingLines.append(line);
        } else {
            body.append(line);
        }
    }
    finishBody();
    return result;
}

QByteArray SchemeTemplates::toBytes() const
{
    QString out;
    for (const QString &line : leadingLines)
        AppendLine(out, OneLine(line));
    for (const CodeTemplate &t : templates) {
        // " | " is written even with an empty description; reading trims it back to empty, so the
        // list reads back equal.
        out += QLatin1Char('[') + OneLine(t.name) + QLatin1String(" | ") + OneLine(t.description) +
               QLatin1String("]\n");
        // An empty body writes no lines, so the next header follows directly and reads back as an
        // empty body.
        if (t.body.isEmpty())
            continue;
        for (const QString &line : t.body.split(QLatin1Char('\n')))
            AppendLine(out, line);
    }
    return TextCodec::encodeDataFile(out);
}

AutoCorrectList AutoCorrectList::fromBytes(QByteArrayView bytes, QString *error)
{
    AutoCorrectList result;
    QString firstError;
    const QStringList lines = TextCodec::dataFileLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Lines beginning with "#" are skipped before any parsing, which is why toBytes writes
        // such a key as "\#".
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        QString problem;
        AutoCorrectEntry entry;
        if (tab < 0) {
            problem = QStringLiteral("нет знака табуляции между словом и заменой");
        } else {
            entry.key = Unescape(QStringView(line).first(tab));
            // Everything after the first tab is the replacement, which may be empty.
            entry.replacement = Unescape(QStringView(line).sliced(tab + 1));
            if (entry.key.isEmpty())
                problem = QStringLiteral("пустое слово");
        }
        if (problem.isEmpty())
            result.entries.append(entry);
        else if (firstError.isEmpty())
            firstError = QStringLiteral("строка %1: %2").arg(i + 1).arg(problem);
    }
    if (error)
        *error = firstError;
    return result;
}

QByteArray AutoCorrectList::toBytes() const
{
    QString out = QStringLiteral(
        "# Автозамена: слово<TAB>замена, по одной на строку. В обоих полях \\t — табуляция,\n"
        "# \\n — перевод строки, \\\\ — обратная косая черта; \\# — знак # в начале слова.\n");
    for (const AutoCorrectEntry &e : entries) {
        QString key = Escape(e.key);
        // Escape leaves "#" alone, so only a leading one is protected here; a "#" inside the key
        // needs nothing.
        if (key.startsWith(QLatin1Char('#')))
            key.prepend(QLatin1Char('\\'));
        out += key + QLatin1Char('\t') + Escape(e.replacement) + QLatin1Char('\n');
    }
    return TextCodec::encodeDataFile(out);
}

std::optional<AutoCorrection> AutoCorrectList::correctionFor(QStringView beforeCaret,
                                                             QChar ending) const
{
    if (ContinuesWord(ending))
        return std::nullopt;
    std::optional<AutoCorrection> best;
    bool bestExact = false;
    for (const AutoCorrectEntry &e : entries) {
        const qsizetype n = e.key.size();
        if (n == 0 || n > beforeCaret.size())
            continue;
        // An entry that cannot beat the current best is skipped before any comparing: a shorter
        // key, or one of equal length once an exact match is held.
        if (best && (n < best->length || (n == best->length && bestExact)))
            continue;
        const qsizetype from = beforeCaret.size() - n;
        // If the key's first character is a word character and so is the one before it, the key is
        // only the tail of a longer word. At from 0 the check at offset -1 is false, so a key
        // filling all of beforeCaret applies.
        if (ContinuesWordAt(e.key, 0) && ContinuesWordAt(beforeCaret, from - 1))
            continue;
        const QStringView typed = beforeCaret.sliced(from);
        QString text;
        bool exact = false;
        // Key "teh" with replacement "the" and beforeCaret "Teh": from is 0, and "Teh" is neither
        // "teh" nor "TEH". It equals CapitalizedFirstLetter("teh"), so the result replaces 3
        // characters with "The".
        if (typed == e.key) {
            text = e.replacement;
            exact = true;
        } else if (typed == e.key.toUpper()) {
            text = e.replacement.toUpper();
        } else if (typed == CapitalizedFirstLetter(e.key)) {
            text = CapitalizedFirstLetter(e.replacement);
        } else {
            continue;
        }
        // A longer key always replaces best. At equal length only an exact match replaces an
        // earlier case variant.
        if (best && n == best->length && !exact)
            continue; // an earlier case variant of the same length stays
        best = AutoCorrection{n, text};
        bestExact = exact;
    }
    if (best && beforeCaret.sliced(beforeCaret.size() - best->length) == best->text)
        return std::nullopt; // nothing would change
    return best;
}

PreparedTemplate PrepareTemplateBody(const QString &body, const QString &indent)
{
    PreparedTemplate out;
    out.text.reserve(body.size() + indent.size() * 8);
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        // Once out.caret is set this test fails, so any later lone "|" is copied like other text.
        if (c == QLatin1Char('|') && out.caret < 0) {
            const bool pipeBefore = i > 0 && body[i - 1] == QLatin1Char('|');
            const bool pipeAfter = i + 1 < body.size() && body[i + 1] == QLatin1Char('|');
            // A "|" next to another "|" is text, so "a||b" keeps both. Body "if (|) {\n}" with a
            // two-blank indent gives "if () {\n  }" and caret 4.
            if (!pipeBefore && !pipeAfter) {
                out.caret = out.text.size();
                continue;
            }
        }
        out.text += c;
        // The indent follows each line break in the body and never precedes the first line.
        if (c == QLatin1Char('\n'))
            out.text += indent;
    }
    return out;
}

SchemeTemplateSet::SchemeTemplateSet()
{
    for (int n = 1; n <= SchemeCount; ++n)
        schemes[n - 1].scheme = SchemeName(n);
}

SchemeFiles *SchemeTemplateSet::scheme(int number)
{
    // Scheme numbers are 1-based; the array index is one less.
    return number >= 1 && number <= SchemeCount ? &schemes[number - 1] : nullptr;
}

const SchemeFiles *SchemeTemplateSet::scheme(int number) const
{
    return number >= 1 && number <= SchemeCount ? &schemes[number - 1] : nullptr;
}

QStringList SchemeTemplateSet::errors() const
{
    QStringList result;
    // Within each scheme the templates message comes before the auto-correct one.
    for (const SchemeFiles &s : schemes) {
        if (s.templates.state == ListState::Failed)
            result << s.templates.error;
        if (s.autoCorrect.state == ListState::Failed)
            result << s.autoCorrect.error;
    }
    return result;
}

SchemeTemplateSet LoadSchemeTemplates(const QString &programFolder)
{
    SchemeTemplateSet set;
    for (SchemeFiles &s : set.schemes) {
        QByteArray bytes;
        QString error;
        const QString tplPath = programFolder + s.templatesFileName();
        // Each file is read on its own: a failure sets only that list's state, and the loop goes
        // on.
        switch (ReadDataFile(tplPath, &bytes, &error)) {
        case ReadResult::Missing:
            break;
        case ReadResult::Read:
            s.templates.onDisk = s.templates.list = SchemeTemplates::fromBytes(bytes);
            s.templates.state = ListState::Loaded;
            break;
        case ReadResult::Failed:
            s.templates.state = ListState::Failed;
            s.templates.error =
                QStringLiteral("Не удалось прочитать файл шаблонов «%1»: %2").arg(tplPath, error);
            break;
        }

        // Cleared so that the auto-correct read does not see the templates file's bytes or
        // message.
        bytes.clear();
        error.clear();
        const QString atrPath = programFolder + s.autoCorrectFileName();
        switch (ReadDataFile(atrPath, &bytes, &error)) {
        case ReadResult::Missing:
            break;
        case ReadResult::Read:
            // list and onDisk hold the same parsed entries, so the list counts as unchanged until
            // it is edited.
            s.autoCorrect.onDisk = s.autoCorrect.list = AutoCorrectList::fromBytes(bytes, &error);
            if (error.isEmpty()) {
                s.autoCorrect.state = ListState::Loaded;
            } else {
                // The good entries stay usable; the file is kept as the user wrote it.
                s.autoCorrect.state = ListState::Failed;
                s.autoCorrect.error =
                    QStringLiteral("Ошибка в файле автозамены «%1», %2. Файл не будет "
                                   "перезаписан программой.")
                        .arg(atrPath, error);
            }
            break;
        case ReadResult::Failed:
            s.autoCorrect.state = ListState::Failed;
            s.autoCorrect.error =
                QStringLiteral("Не удалось прочитать файл автозамены «%1»: %2").arg(atrPath, error);
            break;
        }
    }
    return set;
}

QStringList SaveSchemeTemplates(const QString &programFolder, SchemeTemplateSet &set)
{
    QStringList errors;
    for (SchemeFiles &s : set.schemes) {
        // A failure only adds a message, and the other lists are still tried.
        SaveList(programFolder + s.templatesFileName(), s.templates, errors);
        SaveList(programFolder + s.autoCorrectFileName(), s.autoCorrect, errors);
    }
    return errors;
}

} // namespace scrivlet
