// The img tag: the source from the site folder, the full path or the document's folder, the
// size in pixels or per cent, and the order of the optional attributes.
#include "tags/ImageTagBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace scrivlet;

// Lets gtest print a QString in a failure message as quoted UTF-8 text. It only matters when an
// EXPECT_EQ on two QStrings fails, hence maybe_unused.
[[maybe_unused]] static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// An absolute path with a mixed-case name and extension, so the cases can show whether the source
// keeps the path and the letter case.
const QString Photo = QStringLiteral("/home/ann/Site/Img/Photo.JPG");

// The fields as the dialog fills them for Photo.JPG of 120 by 80 pixels.
ImageTagSpec photo()
{
    // Each case starts from this baseline and changes only the fields it tests. So each expected
    // tag differs from the plain one in just that respect.
    ImageTagSpec s;
    // FileName naming cuts the path down to the bare "Photo.JPG", as the case without a site
    // folder shows.
    s.name = ImageName(Photo, ImageNaming::FileName);
    s.width = QStringLiteral("120");
    s.height = QStringLiteral("80");
    return s;
}

} // namespace

TEST(ImageTagBuilder, TagForEachCase)
{
    // The name is printed when a case fails. fill changes a fresh copy of the baseline spec, and
    // expected is the whole tag as UTF-8.
    const struct
    {
        const char *name;
        std::function<void(ImageTagSpec &)> fill;
        const char *expected;
    } cases[] = {
        {"site folder images: a slash added, the name's case kept",
         [](ImageTagSpec &s) { s.folder = QStringLiteral("images"); },
         R"(<img src="images/Photo.JPG" width="120" height="80">)"},
        {"a folder that ends with a slash gets no second one",
         [](ImageTagSpec &s) { s.folder = QStringLiteral("img/big/"); },
         R"(<img src="img/big/Photo.JPG" width="120" height="80">)"},
        {"no site folder: the bare name", [](ImageTagSpec &) {},
         R"(<img src="Photo.JPG" width="120" height="80">)"},
        {"full path: the folder ignored, the path as it is",
         [](ImageTagSpec &s) {
             // The full path with useFolder off and a folder still set proves the folder is
             // skipped, not merely empty.
             s.name = ImageName(Photo, ImageNaming::FullPath);
             s.useFolder = false;
             s.folder = QStringLiteral("images");
         },
         R"(<img src="/home/ann/Site/Img/Photo.JPG" width="120" height="80">)"},
        {"percent size with the start values", [](ImageTagSpec &s) { s.percentSize = true; },
         R"(<img src="Photo.JPG" width="100%" height="100%">)"},
        {"empty size fields are written all the same",
         [](ImageTagSpec &s) { s.width.clear(), s.height.clear(); },
         R"(<img src="Photo.JPG" width="" height="">)"},
        {"align comes after border and before alt",
         [](ImageTagSpec &s) {
             // The fields are set out of output order, so the tag's fixed order comes from the
             // builder and not from the assignments.
             s.alt = QStringLiteral("Фото");
             s.align = QStringLiteral("middle");
             s.border = QStringLiteral("0");
         },
         R"(<img src="Photo.JPG" width="120" height="80" border="0" align="middle" alt="Фото">)"},
        {"every optional part, in order",
         [](ImageTagSpec &s) {
             // All five optional fields are set in reverse of their place in the tag: border,
             // align, hspace, vspace, alt.
             s.alt = QStringLiteral("a");
             s.vspace = QStringLiteral("4");
             s.hspace = QStringLiteral("3");
             s.align = QStringLiteral("left");
             s.border = QStringLiteral("1");
         },
         R"(<img src="Photo.JPG" width="120" height="80" border="1" align="left" hspace="3" vspace="4" alt="a">)"},
        {"a tag on a line of its own ends with a line break",
         [](ImageTagSpec &s) { s.newLine = true; },
         "<img src=\"Photo.JPG\" width=\"120\" height=\"80\">\r\n"},
    };
    // A new spec per case keeps one case's fill from leaking into the next.
    for (const auto &c : cases) {
        ImageTagSpec spec = photo();
        c.fill(spec);
        EXPECT_EQ(ImageTag(spec), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(ImageTagBuilder, NameRelativeToTheDocument)
{
    // Each picture and document pair and the src expected for it. The last case has an empty
    // document path.
    const struct
    {
        const char *picture;
        const char *document;
        const char *expected;
    } cases[] = {
        // The document two folders below the picture's folder's parent.
        {"/site/img/a.png", "/site/pages/news/index.html", "../../img/a.png"},
        {"/site/img/a.png", "/site/index.html", "img/a.png"},
        {"/site/a.png", "/site/index.html", "a.png"},
        {"/site/Картинки/Фото 1.PNG", "/site/pages/p.htm", "../Картинки/Фото 1.PNG"},
        // Without a document file the name stays bare.
        {"/site/img/a.png", "", "a.png"},
    };
    // Both paths are converted from UTF-8 so the Cyrillic folder and the space in the name reach
    // ImageName intact.
    for (const auto &c : cases) {
        const QString document = QString::fromUtf8(c.document);
        EXPECT_EQ(
            ImageName(QString::fromUtf8(c.picture), ImageNaming::RelativeToDocument, document),
            QString::fromUtf8(c.expected))
            << c.picture << " from " << c.document;
    }
    // An empty picture path yields an empty name even with FullPath naming.
    EXPECT_EQ(ImageName(QString(), ImageNaming::FullPath), QString());

    // The full path wins over the relative one; the relative one needs a document file.
    const QString doc = QStringLiteral("/site/index.html");
    // The arguments are the full-path flag, the relative flag and the document file. FullPath wins
    // when both flags are on. Relative needs a non-empty document, or it falls back to FileName.
    EXPECT_EQ(EffectiveNaming(true, true, doc), ImageNaming::FullPath);
    EXPECT_EQ(EffectiveNaming(false, true, doc), ImageNaming::RelativeToDocument);
    EXPECT_EQ(EffectiveNaming(false, true, QString()), ImageNaming::FileName);
    EXPECT_EQ(EffectiveNaming(false, false, doc), ImageNaming::FileName);

    // A relative source goes into the tag without the site folder.
    ImageTagSpec spec;
    // The spec's sizes are left unset here, and the tag shows "0" for both. So an untouched spec
    // writes width and height as "0", unlike the empty fields case.
    spec.name = ImageName(QStringLiteral("/site/img/a.png"), ImageNaming::RelativeToDocument,
                          QStringLiteral("/site/pages/news/index.html"));
    // With useFolder off, "images" stays out of the src even though it is set.
    spec.useFolder = false;
    spec.folder = QStringLiteral("images");
    EXPECT_EQ(ImageTag(spec),
              QStringLiteral(R"(<img src="../../img/a.png" width="0" height="0">)"));
}
