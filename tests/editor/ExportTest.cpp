// The HTML and RTF exports of a highlighted text, checked on small styled fixtures.
#include "editor/StyledExport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace scrivlet;

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A fixture text built from (style, text) pieces, the way the editor hands it over.
struct Fixture
{
    QByteArray utf8;
    QByteArray styles;
    StyledText text;

    Fixture(std::initializer_list<std::pair<int, const char *>> pieces)
    {
        for (const auto &[style, piece] : pieces) {
            const QByteArray bytes(piece);
            utf8 += bytes;
            styles += QByteArray(bytes.size(), char(style));
        }
        text.utf8 = utf8;
        text.styles = styles;
        text.table[0] = {0x000000, 0xFFFFFF, false, false};
        text.table[1] = {0x000080, 0xFFFFFF, true, false};
        text.table[2] = {0xFF0000, 0xFFFF00, false, true};
        text.fontFamily = QStringLiteral("DejaVu Sans Mono");
        text.fontSize = 11;
        text.title = QStringLiteral("page <1>.html");
    }
};

// The spans of a page read back as (class, text) pairs; fails the test on malformed markup.
QList<std::pair<QString, QString>> ReadSpans(const QByteArray &page)
{
    QList<std::pair<QString, QString>> spans;
    QXmlStreamReader xml(page);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("span")) {
            const QString cls = xml.attributes().value(QLatin1String("class")).toString();
            spans.append({cls, xml.readElementText()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return spans;
}

// Braces that open and close groups, leaving out escaped ones; false when a group closes that
// was never opened or one stays open.
bool GroupsBalanced(const QByteArray &rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            if (--depth < 0)
                return false;
            if (depth == 0)
                return rtf.mid(i + 1).trimmed().isEmpty(); // nothing after the document
        }
    }
    return false;
}

} // namespace

TEST(HtmlExportTest, PageIsWellFormedWithOneColouredSpanPerRun)
{
    Fixture f{{1, "<a href=\"x\">"}, {0, "Привет & \"co\"\r\n"}, {2, "'str'"}, {0, "\tend"}};
    const QByteArray page = ExportHtml(f.text);

    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>\n<html>"));
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\" />"));
    EXPECT_TRUE(page.contains("<title>page &lt;1&gt;.html</title>"));
    // One rule per style in use, with its colours, weight and slant.
    EXPECT_TRUE(page.contains(".s1 { color: #000080; background: #ffffff; font-weight: bold; }"));
    EXPECT_TRUE(page.contains(".s2 { color: #ff0000; background: #ffff00; font-style: italic; }"));
    EXPECT_FALSE(page.contains(".s3 "));
    EXPECT_TRUE(page.contains("font-family: 'DejaVu Sans Mono', monospace; font-size: 11pt"));
    EXPECT_TRUE(page.contains("<span class=\"s1\">&lt;a href=&quot;x&quot;&gt;</span>"));

    const auto spans = ReadSpans(page);
    ASSERT_EQ(spans.size(), 4);
    EXPECT_EQ(spans[0], (std::pair{QStringLiteral("s1"), U("<a href=\"x\">")}));
    EXPECT_EQ(spans[1], (std::pair{QStringLiteral("s0"), U("Привет & \"co\"\n")}));
    EXPECT_EQ(spans[2], (std::pair{QStringLiteral("s2"), U("'str'")}));
    EXPECT_EQ(spans[3], (std::pair{QStringLiteral("s0"), U("\tend")}));
}

TEST(HtmlExportTest, LineBreaksOfEveryKindBecomeOneNewline)
{
    // A CR LF split between two styles is still one break; a lone CR is one too.
    Fixture f{{0, "a\r"}, {1, "\nb\rc\n"}, {0, "\r\n"}};
    QString all;
    for (const auto &span : ReadSpans(ExportHtml(f.text)))
        all += span.second;
    EXPECT_EQ(all, QStringLiteral("a\nb\nc\n\n"));
}

TEST(HtmlExportTest, EmptyTextGivesAnEmptyPage)
{
    Fixture f{};
    const QByteArray page = ExportHtml(f.text);
    EXPECT_TRUE(page.contains("<pre></pre>"));
    EXPECT_TRUE(ReadSpans(page).isEmpty());
}

TEST(RtfExportTest, GroupsColoursAndEscapes)
{
    Fixture f{{1, "{a\\b}"}, {0, "\tПр\n"}, {2, "x\xEF\xBC\x81\xF0\x9F\x98\x80"}};
    const QByteArray rtf = ExportRtf(f.text);

    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(GroupsBalanced(rtf)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fmodern\\fcharset0 DejaVu Sans Mono;}}"));
    // Colours in order of first use, after the "auto" entry.
    EXPECT_TRUE(rtf.contains(
        "{\\colortbl;\\red0\\green0\\blue128;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
        "\\red255\\green255\\blue0;}"));
    EXPECT_TRUE(rtf.contains("\\fs22"));
    EXPECT_TRUE(rtf.contains("{\\cf1\\b \\{a\\\\b\\}}"));
    EXPECT_TRUE(rtf.contains("{\\cf2 \\tab \\u1055?\\u1088?\\par"));
    // Background only where it differs from the page; U+FF01 and both halves of an emoji as
    // negative numbers.
    EXPECT_TRUE(rtf.contains("{\\cf3\\cb4\\highlight4\\i x\\u-255?\\u-10179?\\u-8704?}"));
    // Nothing beyond ASCII is left in the file.
    for (const char c : rtf)
        EXPECT_GE(static_cast<signed char>(c), 0);
}

TEST(RtfExportTest, ARealReaderGetsTheTextAndColoursBack)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    Fixture f{{1, "<b>"}, {0, "Привет {мир} \\ "}, {2, "end"}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ExportRtf(f.text));
    file.close();

    QProcess reader;
    reader.start(unrtf, {QStringLiteral("--html"), path});
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("&#1055;&#1088;&#1080;&#1074;&#1077;&#1090; "
                                             "{&#1084;&#1080;&#1088;} \\")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("#000080")));
    EXPECT_TRUE(html.contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(html.contains(QStringLiteral("end")));
}
