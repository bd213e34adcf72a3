#pragma once

#include <QString>
#include <QStringList>

#include "platform/TextCodec.h"

namespace scrivlet {

// The name of the bak copy beside a document: index.html -> index.~html, readme -> readme.~;
// while such a file exists, "_" goes in before the bak extension (index_.~html, ...).
QString MakeBakFileName(const QString &fileName);

// Absolute and clean; a component that does not exist as typed but matches exactly one entry
// of its folder when letter case is ignored takes that entry's spelling.
QString TrueCasePath(const QString &name);

// The extension of the name part, dot included ("" when none).
QString FileExtension(const QString &fileName);

// name + "." + ext when the name part has no extension.
QString WithDefaultExtension(const QString &fileName, const QString &ext);

// Text shown on a tab: the file name part with "&" doubled.
QString TabCaption(const QString &fileName);
// What the status bar shows of a document's code page ("UTF-8", "UTF-8 BOM", "Windows-1251")
// and of its line breaks ("LF", "CR LF", "CR LF/LF" for a mix kept as it is).
QString EncodingStatusText(TextEncoding encoding, bool bom);
QString LineBreaksStatusText(LineBreaks breaks);

// Canonical form for "is this the same file": symlinks and "dir/../" resolved when the file
// exists, the clean absolute path otherwise.
QString SameFileKey(const QString &fileName);

// Most recent first, at most Limit names, duplicates found ignoring letter case.
class RecentFiles
{
public:
    static constexpr int Limit = 15;

    void add(const QString &fileName);
    void setAll(const QStringList &names); // cut to Limit
    const QStringList &names() const { return m_names; }
    bool isEmpty() const { return m_names.isEmpty(); }

    // "&0 name" ... "&9 name", "&A name" ... "&E name"
    static QString caption(int index, const QString &fileName);
    // The name behind a caption: everything after its first three characters.
    static QString nameFromCaption(const QString &caption);

private:
    QStringList m_names;
};

} // namespace scrivlet

namespace scrivlet {

// Name, folder, size, modification time, permissions and owner of a file, one per line.
QString FilePropertiesText(const QString &path);

} // namespace scrivlet
