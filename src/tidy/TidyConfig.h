#pragma once

#include <QString>
#include <QStringList>

namespace scrivlet {

// What the configuration dialog's controls hold when "Создать" is pressed: the ticks and the
// texts as typed (nothing is checked, the checker judges its own options).
struct TidyConfigChoice
{
    bool encodingTicked = true;
    QString encoding = QStringLiteral("raw");
    bool wrapTicked = true;
    QString wrapColumn = QStringLiteral("80");
    bool errorFileTicked = true;
    bool upperTags = false;
    bool upperAttributes = false;
    bool indentTicked = false;
    QString indent = QStringLiteral("auto");
    bool clean = false;
    bool quoteMarks = false;
};

// "error-file:" and the log in the program folder, the folder's letter case kept: the file
// systems here tell capitals apart.
QString TidyErrorFileLine(const QString &programFolder);
// The three lines written when the program finds no configuration file.
QStringList TidyDefaultConfigLines(const QString &programFolder);
// The lines "Создать" builds, in its own order.
QStringList TidyConfigLines(const TidyConfigChoice &choice, const QString &programFolder);
// The file's bytes: every line, the last one too, ended by CR LF, in UTF-8.
QByteArray TidyConfigFileBytes(const QStringList &lines);

} // namespace scrivlet
