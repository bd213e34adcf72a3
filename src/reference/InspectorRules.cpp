/*
 * Plain helpers for the tag inspector: data file paths, reading the tree file with an error that
 * still keeps a partial read, Latin-only case changes, leaf shaping, and the lookup target and its
 * message.
 */
#include "reference/InspectorRules.h"

#include "reference/DataFiles.h"

namespace scrivlet {

namespace {

char16_t LowerLatin(char16_t c)
{
    // Only ASCII A to Z and a to z change, so Cyrillic and other letters pass through unchanged.
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

char16_t UpperLatin(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}

} // namespace

QString InspectorTreeFileName()
{
    return QStringLiteral("Inspector/htmlins.dat");
}

QString InnerName(const QString &nodeText)
{
    // Fewer than two characters give an empty name: "<a>" gives "a", while "<>" and "x" give
    // nothing.
    return nodeText.size() < 2 ? QString() : nodeText.mid(1, nodeText.size() - 2);
}

QString DescriptionFileName(const QString &name)
{
    return QStringLiteral("Inspector/") + name + QStringLiteral(".tag");
}

InspectorTree LoadInspectorTree(const QString &programFolder)
{
    InspectorTree out;
    const QString path = programFolder + InspectorTreeFileName();
    const DataFileText file = ReadDataFile(path);
    if (!file.ok) {
        out.error = file.error;
        return out;
    }
    QStringList lines = file.text.split(QLatin1Char('\n'));
    // A final newline would leave an empty last line, so that line is dropped before parsing.
    if (file.text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    TreeRead read = ParseTreeLines(lines);
    out.nodes = std::move(read.nodes);
    // The nodes before the bad line are kept, and the error names the path, line, level and text.
    if (!read.ok())
        out.error = QStringLiteral("Файл «%1», строка %2: неверный уровень %3 у элемента «%4»; "
                                   "дерево инспектора прочитано до этой строки.")
                        .arg(path)
                        .arg(read.errorLine)
                        .arg(read.errorLevel)
                        .arg(read.errorText);
    return out;
}

QString LatinLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = QChar(LowerLatin(c.unicode()));
    return out;
}

QString LatinUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = QChar(UpperLatin(c.unicode()));
    return out;
}

QString ShapeLeaf(const QString &leaf, LetterCase letterCase)
{
    switch (letterCase) {
    case LetterCase::AllUpper:
        return LatinUpper(leaf);
    case LetterCase::FirstUpper: {
        QString out = leaf;
        // Only the first character is raised: "nbsp" gives "Nbsp", and an empty leaf comes back
        // unchanged.
        if (!out.isEmpty())
            out[0] = QChar(UpperLatin(out[0].unicode()));
        return out;
    }
    case LetterCase::AsStored:
        break;
    }
    return leaf;
}

bool OpensDescription(const QString &nodeText, bool hasChildren)
{
    return hasChildren && nodeText != QLatin1String("html") &&
           nodeText.startsWith(QLatin1Char('<'));
}

QString InspectorTarget(const QString &selection)
{
    return QLatin1Char('<') + LatinLower(selection) + QLatin1Char('>');
}

QString TagNotFoundMessage(const QString &selection)
{
    // The message trims the selection, though InspectorTarget does not.
    return QStringLiteral("Внимание!\nтег ") + LatinLower(selection).trimmed() +
           QStringLiteral(" в инспекторе не найден!");
}

} // namespace scrivlet
