#pragma once

#include "reference/TreeText.h"

#include <QList>
#include <QString>

namespace scrivlet {

// The tag inspector's data: the tree file "Inspector/htmlins.dat" of the program folder and a
// description file "Inspector/<name>.tag" per tag. A tag node's text is its name in angle
// brackets, lower case ("<center>"); its parts are its children; a leaf is text to insert;
// the node "html" only groups others.

QString InspectorTreeFileName();
// The node's text without its first and last character: "<center>" gives "center".
QString InnerName(const QString &nodeText);
// "Inspector/" + name + ".tag", relative to the program folder.
QString DescriptionFileName(const QString &name);

struct InspectorTree
{
    QList<TreeLine> nodes; // what was read, also when an error stopped the reading
    QString error;         // Russian, ready to show; empty when the whole file was read
};

InspectorTree LoadInspectorTree(const QString &programFolder);

// The three radio buttons of the tab.
enum class LetterCase { AllUpper, AsStored, FirstUpper };

// Only Latin letters change; a leaf that begins with "<" keeps its first character.
QString ShapeLeaf(const QString &leaf, LetterCase letterCase);
QString LatinLower(const QString &text);
QString LatinUpper(const QString &text);

// The description window opens for a tag node with parts, never for "html".
bool OpensDescription(const QString &nodeText, bool hasChildren);

// What "Проверить в инспекторе" looks for: "<" + the selection in lower case + ">", the
// selection taken as it stands (a blank in it stays).
QString InspectorTarget(const QString &selection);
QString TagNotFoundMessage(const QString &selection);

} // namespace scrivlet
