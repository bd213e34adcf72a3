#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace scrivlet {

// A tree written as text, one node per line, its depth told by the tabs or blanks in front
// (each one level). Nodes are kept in display order with their levels: a node's children are
// the nodes after it one level deeper, up to the next node at its own level or above.
struct TreeLine
{
    int level = 0;
    QString text; // the rest of the line, trailing blanks included
    friend bool operator==(const TreeLine &, const TreeLine &) = default;
};

struct TreeRead
{
    QList<TreeLine> nodes; // every node read before an error
    // The first line that goes two or more levels deeper than the line before it: reading
    // stops there. 0 when the whole text was read.
    int errorLine = 0;
    int errorLevel = 0;
    QString errorText;
    bool ok() const { return errorLine == 0; }
};

// The first line is always a top-level node; each further line is a sibling of the node
// before it (same depth), its child (one deeper), or a sibling of that node's ancestor at its
// depth (shallower). A line with nothing after its indent is no node.
TreeRead ParseTreeLines(const QStringList &lines);

// True when the node at `index` has children.
bool HasChildren(const QList<TreeLine> &nodes, qsizetype index);

} // namespace scrivlet
