#pragma once

#include <QColor>
#include <QObject>

namespace scrivlet {

class EditorControl;

// The two stop signs of the quick view: a gutter glyph each, and the line's background and
// text colours. It owns its marker and indicator numbers, past the ones the editor keeps for
// bookmarks and line marks, and its own gutter column.
class StopSignMarks : public QObject
{
    Q_OBJECT
public:
    enum class Sign { Red, White };

    explicit StopSignMarks(EditorControl *pane);

    // The sign on the line (1-based): removed, with the line's colours back to the pane's
    // own, when it is there; else added with its colours. The other sign is not looked at.
    void toggle(int line, Sign sign);
    bool has(int line, Sign sign) const;
    // The colours the line shows now; invalid for the pane's own.
    QColor background(int line) const;
    QColor textColour(int line) const;

private:
    void clearColours(int line);
    void updateMargin();

    EditorControl *m_pane;
};

} // namespace scrivlet
