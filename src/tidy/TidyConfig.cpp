/*
 * Turns the configuration dialog's choices into the checker's configuration lines, and those lines
 * into the bytes of the file. TidyConfigLines builds on the encoding line, which is always written
 * and falls back to "raw" when its tick is off, then adds each other option only when it is
 * ticked. TidyConfigFileBytes ends every line with CR LF.
 */
#include "TidyConfig.h"

namespace scrivlet {

QString TidyErrorFileLine(const QString &programFolder)
{
    return QStringLiteral("error-file:") + programFolder + QStringLiteral("error.log");
}

QStringList TidyDefaultConfigLines(const QString &programFolder)
{
    return {QStringLiteral("char-encoding: raw"), TidyErrorFileLine(programFolder),
            QStringLiteral("wrap: 80")};
}

QStringList TidyConfigLines(const TidyConfigChoice &c, const QString &programFolder)
{
    QStringList lines;
    lines << QStringLiteral("char-encoding: ") +
                 (c.encodingTicked ? c.encoding : QStringLiteral("raw"));
    // A ticked wrap whose column text is empty writes no wrap line at all, rather than a "wrap: "
    // with nothing after it.
    if (c.wrapTicked && !c.wrapColumn.isEmpty())
        lines << QStringLiteral("wrap: ") + c.wrapColumn;
    if (c.errorFileTicked)
        lines << TidyErrorFileLine(programFolder);
    if (c.upperTags)
        lines << QStringLiteral("uppercase-tags: yes");
    if (c.upperAttributes)
        lines << QStringLiteral("uppercase-attributes: yes");
    if (c.indentTicked)
        lines << QStringLiteral("indent: ") + c.indent;
    if (c.clean)
        lines << QStringLiteral("clean: yes");
    if (c.quoteMarks)
        lines << QStringLiteral("quote-marks: yes");
    return lines;
}

QByteArray TidyConfigFileBytes(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += line.toUtf8() + "\r\n";
    return out;
}

} // namespace scrivlet
