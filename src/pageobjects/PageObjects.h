#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace scrivlet {

// The objects of a local page, read from its source text: what the page object window lists.
enum class PageObjectKind { Picture = 0, Link = 1, MailLink = 2, Anchor = 3, Script = 4 };

struct PageObject
{
    QString caption; // column "Объект"
    PageObjectKind kind = PageObjectKind::Picture;
    QString tag; // the whole tag text, column "Тег"

    bool operator==(const PageObject &) const = default;
};

// "Картинка", "Гиперссылка", "Почтовая ссылка", "Якорь", "Скрипт"; the list's picture is the
// kind's number.
QString PageObjectTypeText(PageObjectKind kind);

enum class PageObjectScan { Pictures, Links, Scripts };
// The type selector's choices, in its order.
enum class PageObjectChoice { All = 0, Pictures = 1, Links = 2, Scripts = 3 };

struct PageObjectList
{
    QList<PageObject> rows;
    // A scan met an opening text with no ">" after it and stopped there; the rows found
    // before it stay.
    bool error = false;
};

// One scan over text that is already in lower case. A tag starts at the first opening text
// ("<img", "<a", "<script") and ends at the next ">" after it; the tag is then taken out of
// the text and the scan looks again, so text on both sides of a removed tag can meet and
// make a new one. Linear in the length of the text.
void ScanPageObjects(QStringView lowerText, PageObjectScan scan, PageObjectList *out);
// The rows for a choice of the type selector: the source in lower case, then the picture, link
// and script scans (all three for "Все объекты"), each ending on its own error.
PageObjectList ListPageObjects(QStringView source, PageObjectChoice choice);

// The local file of a "file://" address (percent-decoded), else empty.
QString PageFileOfLocation(const QString &locationUrl);
// What the status panel shows for a location: the local file, or the address with its
// entities and blanks decoded.
QString DisplayedLocation(const QString &locationUrl);
// The page's folder with its trailing "/" (empty for an address that is not a local file).
QString PageFolderOfLocation(const QString &locationUrl);
// The file a picture or link caption names: page folder + caption, entities decoded.
QString ObjectFileName(const QString &pageFolder, const QString &caption);

// The inventory of a page: pictures and linked local pages that are not on disk, pictures
// without an alt attribute.
bool HasAltAttribute(QStringView tag);
// A caption naming a file beside the page (no scheme, not only a fragment); *path gets the
// name without its fragment and query.
bool LocalReference(QStringView caption, QString *path);

struct ObjectCheck
{
    bool missingFile = false; // a local picture or page not on disk
    bool withoutAlt = false;  // a picture tag without alt
};
using FileExists = std::function<bool(const QString &path)>;
ObjectCheck CheckPageObject(const PageObject &object, const QString &pageFolder,
                            const FileExists &exists);

struct PageInventory
{
    int pictures = 0;
    int withoutAlt = 0;
    int missingPictures = 0;
    int links = 0;
    int brokenLinks = 0;

    bool operator==(const PageInventory &) const = default;
};
// Counts over every picture and link of the page source.
PageInventory TakeInventory(QStringView source, const QString &pageFolder,
                            const FileExists &exists);
// "Картинок: N (без alt: K, нет файла: P), ссылок: M (битых: B)"
QString InventoryLine(const PageInventory &inventory);

} // namespace scrivlet
