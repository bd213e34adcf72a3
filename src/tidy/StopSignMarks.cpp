/*
 * Draws two octagonal stop signs in a gutter column of its own on an editor pane, and colours the
 * marked line's background and text to match. The constructor defines the glyph and background
 * markers and the two text-colour indicators. It takes its markers out of the first two gutter
 * columns and hides its own column until a sign exists. toggle adds or removes one sign with its
 * colours; has, background and textColour read that state back from the pane's markers and
 * indicators. Any text change deletes all four markers, and updateMargin shows the column only
 * while a glyph is left.
 */
#include "StopSignMarks.h"

#include "platform/EditorControl.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

namespace scrivlet {

namespace {

// The editor keeps markers 0-20 and indicators 20-27; 25-31 are the fold markers.
constexpr int kRedGlyph = 21;
constexpr int kWhiteGlyph = 22;
constexpr int kRedBackground = 23;
constexpr int kBlueBackground = 24;
constexpr int kWhiteText = 28;
constexpr int kBlackText = 29;
// The signs use gutter column 2; columns 0 and 1 have these markers dropped from their masks.
constexpr int kMargin = 2;
// Bits of the two glyph markers: the sign column shows only these, and updateMargin searches for
// them.
constexpr unsigned kGlyphMask = (1u << kRedGlyph) | (1u << kWhiteGlyph);
// All four markers of this class, removed from the masks of the other columns.
constexpr unsigned kOwnMask = kGlyphMask | (1u << kRedBackground) | (1u << kBlueBackground);

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kLightBlue(159, 191, 239);
const QColor kBlack(0, 0, 0);

QPixmap stopSign(const QColor &fill, const QColor &edge)
{
    // A 14×14 transparent pixmap. The octagon's corners lie on a circle of radius 6.3 around (7,
    // 7), starting at 22.5° so that the top and bottom edges are flat.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << QPointF(7.0 + 6.3 * std::cos(a), 7.0 + 6.3 * std::sin(a));
    }
    p.setPen(QPen(edge, 1.2));
    p.setBrush(fill);
    p.drawPolygon(octagon);
    // The bar across the sign, in the edge colour.
    p.fillRect(QRectF(3.5, 6.0, 7.0, 2.0), edge);
    return pixmap;
}

} // namespace

StopSignMarks::StopSignMarks(EditorControl *pane) : QObject(pane), m_pane(pane)
{
    m_pane->markerDefine(stopSign(kRed, kWhite), kRedGlyph);
    m_pane->markerDefine(stopSign(kWhite, kRed), kWhiteGlyph);
    m_pane->markerDefine(QsciScintilla::Background, kRedBackground);
    m_pane->setMarkerBackgroundColor(kRed, kRedBackground);
    m_pane->markerDefine(QsciScintilla::Background, kBlueBackground);
    m_pane->setMarkerBackgroundColor(kLightBlue, kBlueBackground);
    m_pane->indicatorDefine(QsciScintilla::TextColorIndicator, kWhiteText);
    m_pane->setIndicatorForegroundColor(kWhite, kWhiteText);
    m_pane->indicatorDefine(QsciScintilla::TextColorIndicator, kBlackText);
    m_pane->setIndicatorForegroundColor(kBlack, kBlackText);
    // The signs have a gutter column of their own; the other columns leave them alone.
    for (int m = 0; m < kMargin; ++m)
        m_pane->setMarginMarkerMask(m, m_pane->marginMarkerMask(m) & ~int(kOwnMask));
    m_pane->setMarginType(kMargin, QsciScintilla::SymbolMargin);
    m_pane->setMarginMarkerMask(kMargin, int(kGlyphMask));
    // Width 0 hides the column until updateMargin finds a glyph.
    m_pane->setMarginWidth(kMargin, 0);
    // A new text in the pane (a log, a file) starts without signs: markers of removed lines
    // would otherwise gather on the first one.
    connect(m_pane, &QsciScintilla::textChanged, this, [this] {
        m_pane->markerDeleteAll(kRedGlyph);
        m_pane->markerDeleteAll(kWhiteGlyph);
        m_pane->markerDeleteAll(kRedBackground);
        m_pane->markerDeleteAll(kBlueBackground);
        updateMargin();
    });
    // A whole new text clears every marker without a change notice: the column follows.
    connect(m_pane, &EditorControl::changed, this, [this] { updateMargin(); });
}

void StopSignMarks::toggle(int line, Sign sign)
{
    // Lines outside 1..lines() are ignored. The pane counts lines from 0, hence l.
    if (line < 1 || line > m_pane->lines())
        return;
    const int l = line - 1;
    const bool red = sign == Sign::Red;
    const int glyph = red ? kRedGlyph : kWhiteGlyph;
    // Removing clears every colour on the line, whichever sign set it. Adding clears them first
    // too, so a line never keeps both backgrounds.
    if (has(line, sign)) {
        m_pane->markerDelete(l, glyph);
        clearColours(line);
    } else {
        m_pane->markerAdd(l, glyph);
        clearColours(line);
        m_pane->markerAdd(l, red ? kRedBackground : kBlueBackground);
        // The text colour spans the line's length as it is at this moment.
        const int length = m_pane->text(l).size();
        m_pane->fillIndicatorRange(l, 0, l, length, red ? kWhiteText : kBlackText);
    }
    updateMargin();
}

void StopSignMarks::clearColours(int line)
{
    const int l = line - 1;
    m_pane->markerDelete(l, kRedBackground);
    m_pane->markerDelete(l, kBlueBackground);
    const int length = m_pane->text(l).size();
    m_pane->clearIndicatorRange(l, 0, l, length, kWhiteText);
    m_pane->clearIndicatorRange(l, 0, l, length, kBlackText);
}

bool StopSignMarks::has(int line, Sign sign) const
{
    // markersAtLine gives one bit per marker number, so the sign's glyph bit decides.
    const unsigned mask = m_pane->markersAtLine(line - 1);
    return (mask & (1u << (sign == Sign::Red ? kRedGlyph : kWhiteGlyph))) != 0;
}

QColor StopSignMarks::background(int line) const
{
    const unsigned mask = m_pane->markersAtLine(line - 1);
    // Red is checked first, so a line holding both backgrounds reports red.
    if (mask & (1u << kRedBackground))
        return kRed;
    if (mask & (1u << kBlueBackground))
        return kLightBlue;
    return {};
}

QColor StopSignMarks::textColour(int line) const
{
    // Only the line's first position is probed, and white is tried first. A line whose first
    // character has neither indicator gives an invalid colour.
    const long start = m_pane->positionFromLineIndex(line - 1, 0);
    for (const int indicator : {kWhiteText, kBlackText}) {
        if (m_pane->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                  static_cast<unsigned long>(indicator), start) != 0)
            return indicator == kWhiteText ? kWhite : kBlack;
    }
    return {};
}

void StopSignMarks::updateMargin()
{
    const bool any =
        m_pane->SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, 0UL, long(kGlyphMask)) >= 0;
    m_pane->setMarginWidth(kMargin, any ? 18 : 0);
}

} // namespace scrivlet
