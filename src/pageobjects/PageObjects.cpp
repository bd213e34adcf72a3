/*
 * Reads the pictures, links, anchors and scripts of a page from its source text and checks them
 * against the disk. ListPageObjects lowercases the source and runs up to three ScanPageObjects
 * passes, each cutting tags out by an opening text and the next ">", and RowOf turns each tag into
 * a row whose caption comes from AttributeValue. TakeInventory sends every row through
 * CheckPageObject, which uses HasAltAttribute, LocalReference, ObjectFileName and a
 * caller-supplied existence test, and InventoryLine formats the totals. The location helpers turn
 * a page address into the file and folder that object file names are built on.
 */
#include "PageObjects.h"

#include "preview/PreviewRules.h"
#include "texttools/StringRoutines.h"

#include <QRegularExpression>

namespace scrivlet {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The tag text ends with its ">": no value reads past it.
qsizetype Closing(QStringView tag)
{
    // The index of the last character, not the size: tags cut by ScanPageObjects end in ">", so no
    // value takes it in.
    return tag.size() - 1;
}

// name="value" up to the next quote; name=value up to a blank (or, when untilBlank is false,
// to the end of the tag). Empty when the tag has no such attribute.
QString AttributeValue(QStringView tag, QStringView nameEq, bool untilBlank)
{
    const qsizetype closing = Closing(tag);
    const QString quoted = nameEq.toString() + QLatin1Char('"');
    // The quoted form is tried first: for src= in <img src="a.png"> the value runs from after the
    // quote to the next quote, giving a.png.
    qsizetype at = tag.indexOf(quoted);
    if (at >= 0) {
        const qsizetype start = at + quoted.size();
        qsizetype end = tag.indexOf(u'"', start);
        // An unclosed quote makes the value stop at the ">" instead.
        if (end < 0 || end > closing)
            end = closing;
        return start < end ? tag.mid(start, end - start).toString() : QString();
    }
    // Unquoted: <img src=a.png width=9> gives a.png, stopping at the blank; for name=, with
    // untilBlank false, <a name=top id=x> gives "top id=x", everything up to the ">".
    at = tag.indexOf(nameEq);
    if (at < 0)
        return {};
    const qsizetype start = at + nameEq.size();
    qsizetype end = start;
    while (end < closing && !(untilBlank && IsBlank(tag[end])))
        ++end;
    return start < end ? tag.mid(start, end - start).toString() : QString();
}

PageObject RowOf(PageObjectScan scan, const QString &tag)
{
    PageObject row;
    row.tag = tag;
    switch (scan) {
    case PageObjectScan::Pictures:
        row.kind = PageObjectKind::Picture;
        row.caption = AttributeValue(tag, u"src=", true);
        break;
    case PageObjectScan::Links:
        // "name" anywhere in the tag, even inside a file name, makes an anchor.
        if (tag.contains(QLatin1String("name"))) {
            row.kind = PageObjectKind::Anchor;
            row.caption = AttributeValue(tag, u"name=", false);
        } else {
            // A link's caption is its href value; a tag holding "mailto" anywhere becomes a mail
            // link.
            row.caption = AttributeValue(tag, u"href=", true);
            if (tag.contains(QLatin1String("mailto"))) {
                row.kind = PageObjectKind::MailLink;
                row.caption = row.caption.mid(7);
            } else {
                row.kind = PageObjectKind::Link;
            }
        }
        break;
    case PageObjectScan::Scripts:
        row.kind = PageObjectKind::Script;
        // A script row's caption is its whole opening tag.
        row.caption = tag;
        break;
    }
    return row;
}

QStringView OpeningOf(PageObjectScan scan)
{
    switch (scan) {
    case PageObjectScan::Pictures:
        return u"<img";
    case PageObjectScan::Links:
        // With nothing required after it, "<a" also opens tags such as <abbr> and <area>.
        return u"<a";
    case PageObjectScan::Scripts:
        break;
    }
    return u"<script";
}

} // namespace

QString PageObjectTypeText(PageObjectKind kind)
{
    switch (kind) {
    case PageObjectKind::Picture:
        return QStringLiteral("Картинка");
    case PageObjectKind::Link:
        return QStringLiteral("Гиперссылка");
    case PageObjectKind::MailLink:
        return QStringLiteral("Почтовая ссылка");
    case PageObjectKind::Anchor:
        return QStringLiteral("Якорь");
    case PageObjectKind::Script:
        break;
    }
    // Script, and any value outside the listed kinds, is named Скрипт.
    return QStringLiteral("Скрипт");
}

void ScanPageObjects(QStringView text, PageObjectScan scan, PageObjectList *out)
{
    const QStringView opening = OpeningOf(scan);
    const qsizetype k = opening.size();
    // What is left of the text before the read position once the tags are taken out; it holds
    // no opening text, but its last characters may start one with the text that follows.
    QString kept;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (true) {
        const QStringView rest = text.mid(pos);
        // An opening text across the seam comes first; the longest overlap starts earliest.
        qsizetype seam = 0;
        // Example with "<img": for "<i<img x>mg y>" the first pass finds "<img" at 2, keeps "<i"
        // and takes "<img x>"; then kept ends in "<i" and the rest starts with "mg", so seam is 2
        // and the second tag is "<img y>", built from the kept "<i" and "mg y>", after which kept
        // is empty.
        for (qsizetype j = k - 1; j >= 1; --j) {
            if (kept.size() >= j && QStringView(kept).right(j) == opening.left(j) &&
                rest.startsWith(opening.mid(j))) {
                seam = j;
                break;
            }
        }
        qsizetype start = pos; // where the opening text starts in text (or the seam's end)
        if (seam == 0) {
            const qsizetype at = text.indexOf(opening, pos);
            // No further opening text: the scan ends without an error.
            if (at < 0)
                return;
            // Skipped text joins kept, where a later seam is looked for.
            kept += text.mid(pos, at - pos);
            start = at;
        }
        // With a seam, only the opening's last k - seam characters lie in text from start.
        const qsizetype afterOpening = start + (k - seam);
        const qsizetype close = afterOpening <= n ? text.indexOf(u'>', afterOpening) : -1;
        if (close < 0) {
            out->error = true;
            return;
        }
        QString tag = QStringView(kept).right(seam).toString();
        tag += text.mid(start, close + 1 - start);
        // The seam characters now belong to the tag, so they leave kept.
        kept.chop(seam);
        out->rows << RowOf(scan, tag);
        pos = close + 1;
    }
}

PageObjectList ListPageObjects(QStringView source, PageObjectChoice choice)
{
    // Lowercasing once lets the scans match tags in any case, and leaves every row's tag and
    // caption in lower case.
    const QString lower = source.toString().toLower();
    PageObjectList list;
    // Rows come grouped by scan: pictures, then links, then scripts; an error in one scan does not
    // stop the next one, and error stays set.
    if (choice == PageObjectChoice::All || choice == PageObjectChoice::Pictures)
        ScanPageObjects(lower, PageObjectScan::Pictures, &list);
    if (choice == PageObjectChoice::All || choice == PageObjectChoice::Links)
        ScanPageObjects(lower, PageObjectScan::Links, &list);
    if (choice == PageObjectChoice::All || choice == PageObjectChoice::Scripts)
        ScanPageObjects(lower, PageObjectScan::Scripts, &list);
    return list;
}

QString PageFileOfLocation(const QString &locationUrl)
{
    return UrlToFileName(locationUrl);
}

QString DisplayedLocation(const QString &locationUrl)
{
    const QString file = PageFileOfLocation(locationUrl);
    return file.isEmpty() ? DecodeEntities(locationUrl) : file;
}

QString PageFolderOfLocation(const QString &locationUrl)
{
    const QString file = PageFileOfLocation(locationUrl);
    // For /site/doc/index.html the folder is /site/doc/; a file name without "/" gives empty.
    const qsizetype slash = file.lastIndexOf(u'/');
    return slash < 0 ? QString() : file.left(slash + 1);
}

QString ObjectFileName(const QString &pageFolder, const QString &caption)
{
    // Decoding runs after joining, on the whole name.
    return DecodeEntities(QString(pageFolder + caption));
}

bool HasAltAttribute(QStringView tag)
{
    // Needs a blank before alt and then "=", a blank, "/" or ">": <img alt> and <img alt = "x">
    // match, while <img data-alt="x"> and <img altitude=1> do not.
    static const QRegularExpression alt(QStringLiteral("\\salt(\\s*=|[\\s/>])"),
                                        QRegularExpression::CaseInsensitiveOption);
    return alt.match(tag.toString()).hasMatch();
}

bool LocalReference(QStringView caption, QString *path)
{
    // The name ends at the first "#" or "?", whichever comes earlier: page.html?x#y gives
    // page.html.
    qsizetype end = caption.size();
    for (const QChar stop : {u'#', u'?'}) {
        const qsizetype at = caption.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    const QStringView local = caption.left(end).trimmed();
    // A pure fragment such as "#top" is empty here; a path starting with "/" is not taken as lying
    // beside the page.
    if (local.isEmpty() || local.startsWith(u'/'))
        return false;
    // "http:", "mailto:", "javascript:", "data:": a scheme is letters, digits, "+-." before ":".
    const qsizetype colon = local.indexOf(u':');
    // No colon, or one at index 0, means no scheme. "c:/x" reads as a scheme and is rejected; "a
    // b:c" is no scheme, since the blank breaks it, and stays local.
    if (colon > 0) {
        bool scheme = local[0].isLetter();
        for (qsizetype i = 1; scheme && i < colon; ++i) {
            const QChar c = local[i];
            scheme = c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.';
        }
        if (scheme)
            return false;
    }
    if (path)
        *path = local.toString();
    return true;
}

ObjectCheck CheckPageObject(const PageObject &object, const QString &pageFolder,
                            const FileExists &exists)
{
    ObjectCheck check;
    // Only pictures are tested for alt.
    if (object.kind == PageObjectKind::Picture)
        check.withoutAlt = !HasAltAttribute(object.tag);
    // Only pictures and plain links are looked up on disk; mail links, anchors and scripts keep
    // both flags false.
    if (object.kind != PageObjectKind::Picture && object.kind != PageObjectKind::Link)
        return check;
    QString path;
    // An empty page folder, as for a page that is not a local file, skips the disk check.
    if (!pageFolder.isEmpty() && LocalReference(object.caption, &path))
        check.missingFile = !exists(ObjectFileName(pageFolder, path));
    return check;
}

PageInventory TakeInventory(QStringView source, const QString &pageFolder, const FileExists &exists)
{
    PageInventory inventory;
    const PageObjectList all = ListPageObjects(source, PageObjectChoice::All);
    for (const PageObject &object : all.rows) {
        const ObjectCheck check = CheckPageObject(object, pageFolder, exists);
        if (object.kind == PageObjectKind::Picture) {
            ++inventory.pictures;
            inventory.withoutAlt += check.withoutAlt ? 1 : 0;
            inventory.missingPictures += check.missingFile ? 1 : 0;
        } else if (object.kind == PageObjectKind::Link && !object.caption.isEmpty()) {
            // Tags such as <abbr> come out of the link scan too, but link nowhere.
            ++inventory.links;
            inventory.brokenLinks += check.missingFile ? 1 : 0;
        }
    }
    return inventory;
}

QString InventoryLine(const PageInventory &i)
{
    return QStringLiteral("Картинок: %1 (без alt: %2, нет файла: %3), ссылок: %4 (битых: %5)")
        .arg(i.pictures)
        .arg(i.withoutAlt)
        .arg(i.missingPictures)
        .arg(i.links)
        .arg(i.brokenLinks);
}

} // namespace scrivlet
