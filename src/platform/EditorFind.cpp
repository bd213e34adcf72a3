/*
 * Keeps one UTF-16 copy of an editor's text for searching and reuses it while the document's UTF-8
 * bytes stay the same. track binds the finder to a single editor and marks the copy stale on each
 * textChanged. text converts again only when the copy is stale or the size and hash of the bytes
 * differ. find and replaceAll search that copy, and replaceSelection patches it in place after an
 * edit, so the next search need not convert the whole page again.
 */
#include "EditorFind.h"

#include "EditorControl.h"

namespace scrivlet {

EditorFinder::EditorFinder(QObject *parent) : QObject(parent) {}

EditorFinder::~EditorFinder()
{
    forget();
}

void EditorFinder::forget()
{
    // Drops the textChanged connection to the previous editor, so its later edits no longer touch
    // this finder.
    disconnect(m_changed);
    m_editor = nullptr;
    m_text = QString();
    m_valid = false;
    m_utf8Size = -1;
}

void EditorFinder::remember(QByteArrayView utf8)
{
    m_utf8Size = utf8.size();
    m_utf8Hash = qHash(utf8, 0);
}

// Equal length and equal hash are taken to mean the same text; the bytes themselves are not
// compared.
bool EditorFinder::matches(QByteArrayView utf8) const
{
    return utf8.size() == m_utf8Size && qHash(utf8, 0) == m_utf8Hash;
}

void EditorFinder::track(EditorControl &editor)
{
    if (m_editor == &editor)
        return;
    // One copy at a time: a 20 MB page takes 40 MB as UTF-16.
    forget();
    m_editor = &editor;
    m_changed = connect(&editor, &QsciScintilla::textChanged, this, [this] { m_valid = false; });
}

QStringView EditorFinder::text(EditorControl &editor)
{
    track(editor);
    const QByteArrayView utf8 = editor.documentUtf8();
    // The copy is rebuilt when textChanged has cleared m_valid, or when the bytes' size or hash
    // differ from those recorded at the last conversion.
    if (!m_valid || !matches(utf8)) {
        // Frees the old copy before converting, so the old and new copies are never held at the
        // same time.
        m_text = QString();
        m_text = QString::fromUtf8(utf8);
        remember(utf8);
        m_valid = true;
    }
    return m_text;
}

SearchMatch EditorFinder::find(EditorControl &editor, const TextSearch &search, qsizetype from,
                               qsizetype limit)
{
    return search.find(text(editor), from, limit);
}

void EditorFinder::replaceSelection(EditorControl &editor, const QString &with)
{
    track(editor);
    // Checked before the edit, because only a copy that matched the text before the replacement
    // can be patched to match it afterwards.
    const bool wasValid = m_valid && matches(editor.documentUtf8());
    const int start = editor.selectionStart();
    const int length = editor.selectionLength();
    editor.replaceSelection(with);
    // The bounds check keeps the patch inside the copy. When it fails, or the copy was already
    // stale, m_valid is not set here, and the next call to text compares and converts again.
    if (wasValid && start + length <= m_text.size()) {
        m_text.replace(start, length, with);
        // Records the size and hash of the edited bytes, so the patched copy passes matches on the
        // next search.
        remember(editor.documentUtf8());
        m_valid = true;
    }
}

ReplaceAllResult EditorFinder::replaceAll(EditorControl &editor, const TextSearch &search,
                                          const QString &replacement, qsizetype from,
                                          qsizetype scopeStart, qsizetype scopeEnd)
{
    ReplaceAllResult r = search.replaceAll(text(editor), from, replacement, scopeStart, scopeEnd);
    if (r.count == 0)
        return r;
    // The stretch from the first to the last match is selected and replaced by the rebuilt text in
    // a single replacement, which also patches the cached copy.
    editor.setSelectionRange(static_cast<int>(r.stretchStart), static_cast<int>(r.stretchEnd));
    replaceSelection(editor, r.replaced);
    // Searching forwards, the caret ends after the last inserted text; searching backwards, it
    // ends before it.
    const auto caret =
        static_cast<int>(search.options().backwards ? r.lastInsertStart : r.lastInsertEnd);
    editor.setSelectionRange(caret, caret);
    return r;
}

} // namespace scrivlet
