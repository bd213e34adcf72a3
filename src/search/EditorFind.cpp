/*
 * Finds and replaces text in the document editor using a cached UTF-16 copy of the editor's UTF-8
 * bytes. Every entry point first calls track() to bind the finder to one editor. The editor's
 * textChanged signal marks the copy stale. text() converts the bytes again only when the copy is
 * stale or their length and hash no longer match. replaceSelection() patches the copy in place so
 * the next search needs no conversion. replaceAll() builds the whole changed stretch in UTF-8 and
 * swaps it in with one Scintilla target replacement.
 */
#include "search/EditorFind.h"

#include "platform/EditorControl.h"

namespace scrivlet {

namespace {

// What text[from, to) takes in UTF-8.
qsizetype utf8Length(QStringView text, qsizetype from, qsizetype to)
{
    // Counts the bytes text[from, to) takes in UTF-8, by code unit: 1 below 0x80, 2 below 0x800, 4
    // for a surrogate pair (both units consumed), 3 otherwise, a lone surrogate included. Example:
    // "aé€" followed by one emoji pair gives 1 + 2 + 3 + 4 = 10.
    qsizetype n = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            n += 1;
        } else if (c < 0x800) {
            n += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < to && text[i + 1].isLowSurrogate()) {
            n += 4;
            ++i;
        } else {
            n += 3;
        }
    }
    return n;
}

} // namespace

EditorFinder::EditorFinder(QObject *parent) : QObject(parent) {}

EditorFinder::~EditorFinder()
{
    forget();
}

void EditorFinder::forget()
{
    // Drops the textChanged connection to the previous editor, so its later edits no longer clear
    // m_valid.
    disconnect(m_changed);
    m_editor = nullptr;
    m_text = QString();
    m_valid = false;
    m_utf8Size = -1;
}

void EditorFinder::remember(QByteArrayView utf8)
{
    m_utf8Size = utf8.size();
    // Seed 0 is fixed so that the hashes stored here and the ones taken in matches() can be
    // compared.
    m_utf8Hash = qHash(utf8, 0);
}

bool EditorFinder::matches(QByteArrayView utf8) const
{
    // A cheap check that the bytes are still the ones converted. Length and hash both have to
    // agree.
    return utf8.size() == m_utf8Size && qHash(utf8, 0) == m_utf8Hash;
}

void EditorFinder::track(EditorControl &editor)
{
    // The same editor keeps its copy and its connection. Any other editor makes the finder drop
    // the old copy and start over.
    if (m_editor == &editor)
        return;
    // One copy at a time: a 20 MB page takes 40 MB as UTF-16.
    forget();
    m_editor = &editor;
    // Any edit marks the copy stale. A whole new text may come without this signal, which is why
    // text() also compares the bytes.
    m_changed = connect(&editor, &QsciScintilla::textChanged, this, [this] { m_valid = false; });
}

QStringView EditorFinder::text(EditorControl &editor)
{
    track(editor);
    const QByteArrayView utf8 = editor.documentUtf8();
    if (!m_valid || !matches(utf8)) {
        // The old buffer is freed before the new one is allocated, so the two UTF-16 copies never
        // exist at the same time.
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
    // Whether the copy is current must be judged before the edit, while the bytes still match the
    // ones remembered.
    const bool wasValid = m_valid && matches(editor.documentUtf8());
    const int start = editor.selectionStart();
    const int length = editor.selectionLength();
    editor.replaceSelection(with);
    // The offset check keeps replace() within the copy. Any change notice from the edit has
    // cleared m_valid. Patching the copy and hashing the new bytes lets it stand again without a
    // full conversion.
    if (wasValid && start + length <= m_text.size()) {
        m_text.replace(start, length, with);
        remember(editor.documentUtf8());
        m_valid = true;
    }
}

ReplaceAllResult EditorFinder::replaceAll(EditorControl &editor, const TextSearch &search,
                                          const QString &replacement, qsizetype from,
                                          qsizetype scopeStart, qsizetype scopeEnd)
{
    ReplaceAllResult r;
    const QStringView t = text(editor);
    const QList<Replacement> all =
        search.replacementsForAll(t, from, replacement, scopeStart, scopeEnd);
    if (all.isEmpty())
        return r;
    const bool backwards = search.options().backwards;
    // Matches are listed in text order, so the last one a backward search would reach is the first
    // entry.
    const qsizetype lastIndex = backwards ? 0 : all.size() - 1;
    r.count = static_cast<int>(all.size());
    r.lastMatch = all[lastIndex].match;
    r.lastMatchText = t.mid(r.lastMatch.start, r.lastMatch.length()).toString();
    // The stretch runs from the first match's start to the last match's end, in UTF-16 offsets of
    // the old text.
    r.stretchStart = all.first().match.start;
    r.stretchEnd = all.last().match.end;

    // The new stretch is put together in UTF-8 from the editor's own bytes between the
    // matches, so the 20 MB of a large page are neither converted back nor copied twice.
    const QByteArrayView utf8 = editor.documentUtf8();
    const long startByte = editor.positionFromOffset(static_cast<int>(r.stretchStart));
    QByteArray out;
    // The byte length of the old stretch plus 8 bytes per match is only a reserve. The buffer
    // grows if replacements are longer.
    out.reserve(editor.positionFromOffset(static_cast<int>(r.stretchEnd)) - startByte +
                all.size() * 8);
    qsizetype at = r.stretchStart; // in the old text, UTF-16
    qsizetype byte = startByte;    // the same place in the editor's bytes
    // Offset in the new text. It moves by each gap and by each inserted text, so the last
    // insertion's place can be reported in the new text's terms.
    qsizetype newAt = r.stretchStart;
    const QChar *lastData = nullptr;
    QByteArray lastUtf8;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Replacement &rep = all[i];
        const qsizetype gap = utf8Length(t, at, rep.match.start);
        out.append(utf8.data() + byte, gap);
        // Skips the gap and the matched text in the editor's bytes. Their sizes come from the
        // UTF-16 copy.
        byte += gap + utf8Length(t, rep.match.start, rep.match.end);
        newAt += rep.match.start - at;
        at = rep.match.end;
        // A plain replacement is the same string every time.
        if (rep.text.constData() != lastData || rep.text.isEmpty()) {
            lastData = rep.text.constData();
            lastUtf8 = rep.text.toUtf8();
        }
        out.append(lastUtf8);
        if (i == lastIndex) {
            r.lastInsertStart = newAt;
            r.lastInsertEnd = newAt + rep.text.size();
        }
        newAt += rep.text.size();
    }

    editor.beginUndoAction();
    // The fast path is taken only if the UTF-8 sizes counted from the copy land exactly on the
    // editor's byte position for the stretch's end.
    if (byte == editor.positionFromOffset(static_cast<int>(r.stretchEnd))) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                             static_cast<unsigned long>(startByte), static_cast<long>(byte));
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                             static_cast<unsigned long>(out.size()), out.constData());
    } else {
        // Bytes that are no UTF-8 count differently in the editor: go the long way.
        QString replaced;
        qsizetype copied = r.stretchStart;
        for (const Replacement &rep : all) {
            replaced += t.mid(copied, rep.match.start - copied);
            replaced += rep.text;
            copied = rep.match.end;
        }
        editor.setSelectionRange(static_cast<int>(r.stretchStart), static_cast<int>(r.stretchEnd));
        // Rebuilds the stretch in UTF-16 from the copy and lets the editor convert it.
        editor.replaceSelection(replaced);
    }
    editor.endUndoAction();
    // The copy is not patched here, so the next text() converts again.
    m_valid = false;
    const auto caret = static_cast<int>(backwards ? r.lastInsertStart : r.lastInsertEnd);
    editor.setSelectionRange(caret, caret);
    return r;
}

} // namespace scrivlet
