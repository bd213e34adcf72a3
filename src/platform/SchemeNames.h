#pragma once

#include <QString>

namespace scrivlet {

// The three highlighting scheme slots and their component names, which name their settings
// group and their template files.
inline constexpr int SchemeCount = 3;

// "HTMLParser", "PlainTextParser", "SQLParser" for 1, 2, 3 ("" for any other number).
inline QString SchemeName(int scheme)
{
    static const char *const names[SchemeCount] = {"HTMLParser", "PlainTextParser", "SQLParser"};
    if (scheme < 1 || scheme > SchemeCount)
        return {};
    return QString::fromLatin1(names[scheme - 1]);
}

} // namespace scrivlet
