#pragma once

#include "text/TextSearch.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

namespace scrivlet {

class EditorControl;

// The find operations of the document editor. They work on the editor's text as UTF-16,
// converted once and kept until the text changes; replacements made through here keep that
// copy in step instead of converting the whole text again. Offsets are the editor's.
// A whole new text (a file opened or read again) comes without a change notice, so the copy
// is also checked against the length and a hash of the editor's bytes.
class EditorFinder : public QObject
{
    Q_OBJECT
public:
    explicit EditorFinder(QObject *parent = nullptr);
    ~EditorFinder() override;

    // The editor's whole text; valid until its next change.
    QStringView text(EditorControl &editor);

    // The next match from `from` in the search direction (see TextSearch::find).
    SearchMatch find(EditorControl &editor, const TextSearch &search, qsizetype from,
                     qsizetype limit = -1);

    // Puts `with` in place of the selection.
    void replaceSelection(EditorControl &editor, const QString &with);

    // Replaces every match from `from` on (see TextSearch::replaceAll) as one edit of the
    // stretch from the first to the last match, one undo step. The caret ends after the last
    // text put in (backwards: before it). The caller suspends redrawing. The result's
    // `replaced` stays empty.
    ReplaceAllResult replaceAll(EditorControl &editor, const TextSearch &search,
                                const QString &replacement, qsizetype from,
                                qsizetype scopeStart = 0, qsizetype scopeEnd = -1);

private:
    void track(EditorControl &editor);
    void forget();

    QPointer<EditorControl> m_editor;
    QMetaObject::Connection m_changed;
    void remember(QByteArrayView utf8);
    bool matches(QByteArrayView utf8) const;

    QString m_text;
    bool m_valid = false;
    qsizetype m_utf8Size = -1;
    size_t m_utf8Hash = 0;
};

} // namespace scrivlet
