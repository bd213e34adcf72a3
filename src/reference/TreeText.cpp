#include "reference/TreeText.h"

namespace scrivlet {

TreeRead ParseTreeLines(const QStringList &lines)
{
    TreeRead out;
    out.nodes.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        qsizetype depth = 0;
        while (depth < line.size() &&
               (line[depth] == QLatin1Char('\t') || line[depth] == QLatin1Char(' ')))
            ++depth;
        if (depth == line.size())
            continue;
        const QString text = line.mid(depth);
        int level = 0;
        if (!out.nodes.isEmpty()) {
            const int previous = out.nodes.last().level;
            if (depth > previous + 1) {
                out.errorLine = int(i + 1);
                out.errorLevel = int(depth);
                out.errorText = text;
                return out;
            }
            // Shallower: the ancestor at that depth gets a sibling, i.e. the node takes that
            // depth; a tree's levels are always contiguous, so the ancestor exists.
            level = int(depth);
        }
        out.nodes.append({level, text});
    }
    return out;
}

bool HasChildren(const QList<TreeLine> &nodes, qsizetype index)
{
    return index + 1 < nodes.size() && nodes[index + 1].level > nodes[index].level;
}

} // namespace scrivlet
