#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace scrivlet {

// The local file a "file:///" address names, or empty text for any other address. The scheme
// test is exact ("FILE:///" is not local); the query and the fragment are dropped and every
// percent escape of the rest is decoded, so blanks, Cyrillic names and "%" or "#" written as
// escapes come back as they are on disk.
QString UrlToFileName(const QString &address);

// The open-as-web history: the confirmed address goes to the top (an entry that differs only
// in letter case moves up keeping its letters) and the list keeps the 21 most recent.
constexpr int kUrlHistoryLimit = 21;
void AddToUrlHistory(QStringList &history, const QString &address);

// A page file above the limit (in KB; 0 or less: no limit) is not laid out unless the user asks:
// the engine would keep the machine busy for a minute and take gigabytes.
bool AboveAutoPreviewLimit(qint64 bytes, int limitKb);
// What the pane says instead: "Страница велика для автоматического просмотра: 20,5 МБ
// (предел 4 096 КБ)."
QString LargePageNotice(qint64 bytes, int limitKb);

// The splitter's hint: the preview's share of both heights in per cent, halves to the even
// neighbour ("75%").
QString SplitterPercentHint(int previewHeight, int editorHeight);

// The twelve scroll commands of the fixed-size preview. Returns the new position before the
// scroll bar clamps it; pane is the height for the vertical commands and the width for the
// horizontal ones.
enum class PaneScroll {
    Up, Down, PageUp, PageDown, Home, End,
    Left, Right, HorzPageUp, HorzPageDown, HorzHome, HorzEnd
};
bool IsVertical(PaneScroll step);
int ScrolledPosition(PaneScroll step, int position, int pane, int range);

} // namespace scrivlet
