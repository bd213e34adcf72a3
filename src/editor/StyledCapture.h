#pragma once

#include <QByteArray>

namespace scrivlet {

class EditorControl;
struct StyledText;

// The whole text of the editor with its style numbers and the look of every style, ready for
// export.
struct EditorStyledText
{
    QByteArray utf8;
    QByteArray styles;
};
EditorStyledText CaptureStyledText(EditorControl *editor, StyledText &into);

} // namespace scrivlet
