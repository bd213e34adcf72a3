#include "ToDoWindow.h"

#include "HelpCommandTargets.h"
#include "LunarDay.h"
#include "ToDoList.h"
#include "platform/EditorControl.h"
#include "platform/FileRead.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeWrite.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qscilexercustom.h>

#include <functional>

namespace scrivlet {

namespace {

// The one filter offered by both the open and the save-as dialogs.
const QString kFilter = QStringLiteral("To Do лист (*.txt)");
// Measured in widths of the character "0" in the default style, which fitWrapColumn turns into
// pixels.
constexpr int kWrapColumn = 80;

// The list's colours: the header's comment lines and rules, and the marks that open a line
// ("[+]" added, "[-]" removed, "[*]" changed, the others questions and plans).
class ToDoLexer : public QsciLexerCustom
{
public:
    // StyleCount is not a style but the number of them; description() uses it as the bound of its
    // names table, so a new style goes before it and needs a name there. defaultFont relies on the
    // order too: every style from Added on is bold.
    enum Style { Plain, Comment, Rule, Added, Removed, Changed, Other, StyleCount };

    explicit ToDoLexer(QObject *parent) : QsciLexerCustom(parent) {}

    const char *language() const override { return "ToDo"; }
    QString description(int style) const override
    {
        // One name per style in enum order, so index 6 is the name of Other.
        static const char *const names[] = {"Текст",         "Комментарий", "Линия",
                                            "Добавленное",   "Удаленное",   "Исправленное",
                                            "Прочие пометки"};
        // Out-of-range style numbers get an empty description.
        return style >= 0 && style < StyleCount ? QString::fromUtf8(names[style]) : QString();
    }
    QColor defaultColor(int style) const override
    {
        switch (style) {
        case Comment:
            return QColor(0x60, 0x70, 0x60);
        case Rule:
            return QColor(0x90, 0x90, 0x90);
        case Added:
            return QColor(0x10, 0x80, 0x10);
        case Removed:
            return QColor(0xc0, 0x10, 0x10);
        case Changed:
            return QColor(0x10, 0x40, 0xc0);
        case Other:
            return QColor(0x80, 0x20, 0x90);
        default:
            return QColor(Qt::black);
        }
    }
    QFont defaultFont(int style) const override
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // Added, Removed, Changed and Other are bold; Plain, Comment and Rule are not.
        font.setBold(style >= Added);
        font.setItalic(style == Comment);
        return font;
    }

    // Restyles whole lines covering the requested byte range. Each line is styled from its first
    // byte up to the next line's first byte, so its line ending takes the line's style. The last
    // line runs to the document length.
    void styleText(int start, int end) override
    {
        QsciScintilla *e = editor();
        if (!e)
            return;
        const long lines = e->SendScintilla(QsciScintilla::SCI_GETLINECOUNT);
        const long first = e->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start);
        const long last = e->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end);
        // The line < lines test keeps the loop inside the document even when end lies at its very
        // end.
        for (long line = first; line <= last && line < lines; ++line) {
            const long from = e->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
            const long next = line + 1 < lines
                                  ? e->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1)
                                  : e->SendScintilla(QsciScintilla::SCI_GETLENGTH);
            // Only the start of this text is tested, so whatever follows a mark does not affect
            // the choice of style.
            const QString text = e->text(int(line));
            int markBytes = 0;
            int style = Plain;
            // A comment or rule line is coloured whole, its "//" or dashes included, while a mark
            // colours only its own bytes.
            if (text.startsWith(QLatin1String("//"))) {
                style = Comment;
            } else if (text.startsWith(QLatin1String("-----"))) {
                style = Rule;
            } else {
                // The first matching mark wins. All marks are ASCII, so their character count
                // equals the byte count that setStyling needs.
                static const struct
                {
                    const char *mark;
                    Style style;
                } marks[] = {{"[+]", Added}, {"[-]", Removed}, {"[*]", Changed}, {"[?]", Other},
                             {"[^]", Other}, {"[>]", Other},   {"[...]", Other}};
                for (const auto &m : marks) {
                    if (text.startsWith(QLatin1String(m.mark))) {
                        // For "[+] done" this gives 3 bytes in Added; the rest of the line, ending
                        // included, stays Plain.
                        markBytes = int(qstrlen(m.mark));
                        style = m.style;
                        break;
                    }
                }
            }
            // Lengths are in bytes. A line "[+] ok\n" at from = 10 has next = 17, so 3 bytes are
            // styled Added and 4 are styled Plain.
            startStyling(from);
            if (markBytes) {
                setStyling(markBytes, style);
                setStyling(int(next - from) - markBytes, Plain);
            } else {
                setStyling(int(next - from), style);
            }
        }
    }
};

// The list's editor: wrapped lines break at column 80 however wide the window is.
class ToDoEditor : public EditorControl
{
public:
    explicit ToDoEditor(QWidget *parent) : EditorControl(parent)
    {
        setObjectName(QStringLiteral("SyntaxMemoToDo"));
        // No gutter: the list has no bookmarks and no line numbers.
        setLexer(new ToDoLexer(this));
        // The sideways scroll bar only when a line is wider than the window.
        SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
        // Tracking lets the scroll width grow from 1 pixel to the widest line drawn, so the
        // horizontal scroll bar appears only once such a line exists.
        SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
        // Margins 0 to 2 are collapsed to zero width.
        for (int margin = 0; margin < 3; ++margin)
            setMarginWidth(margin, 0);
    }

    // Wrap is switched first because fitWrapColumn reads wordWrapOn() to decide whether any margin
    // is needed.
    void setWrapAt80(bool on)
    {
        setWordWrapOn(on);
        fitWrapColumn();
    }

protected:
    // A new size changes the viewport width, so the margin that holds the wrap at column 80 must
    // be recomputed.
    void resizeEvent(QResizeEvent *event) override
    {
        EditorControl::resizeEvent(event);
        fitWrapColumn();
    }

private:
    // The editor wraps at its right edge; a right margin moves that edge to column 80.
    void fitWrapColumn()
    {
        int margin = 0;
        if (wordWrapOn()) {
            // Pixel width of "0" in the default style. The lexer uses the fixed-width system font,
            // so every character is this wide.
            const long charWidth = SendScintilla(SCI_TEXTWIDTH, long(STYLE_DEFAULT), "0");
            // A 900 px viewport with 8 px characters gives 900 − 640 − 4 = 256 px of margin. A
            // window narrower than 80 columns gets 0, so wrapping then falls at the window edge.
            margin = qMax(0, int(viewport()->width() - kWrapColumn * charWidth) - 4);
        }
        // With wrap off the margin is reset to 0, undoing any earlier fit.
        SendScintilla(SCI_SETMARGINRIGHT, 0UL, long(margin));
    }
};

} // namespace

// Qt::Window makes this a separate top-level window even when it has a parent.
ToDoWindow::ToDoWindow(Workbench &bench, QWidget *parent)
    : QWidget(parent, Qt::Window), m_bench(bench)
{
    setObjectName(QStringLiteral("FormToDo"));
    setWindowTitle(QStringLiteral("To Do лист"));
    resize(640, 480);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBarToDo"));
    layout->addWidget(m_bar);

    // Starts at today's date. Its text feeds insertDate, insertLunarDay and status panel 0.
    m_date = new QDateEdit(QDate::currentDate(), m_bar);
    m_date->setObjectName(QStringLiteral("DateEditToDo"));
    // LunarDay is given m_date->text(), so it receives dates in this dd.MM.yyyy form.
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setCalendarPopup(true);
    m_date->setToolTip(QStringLiteral("Протоколировать от установленной даты"));
    m_date->calendarWidget()->setWindowTitle(QStringLiteral("Выбор даты протокола"));
    // Every change of the date refreshes the lunar day shown in panel 0.
    connect(m_date, &QDateEdit::dateChanged, this, &ToDoWindow::showLunarDay);
    m_bar->addWidget(m_date);
    m_bar->addSeparator();

    // Creates a button through addButton and connects its click to the given member function,
    // returning the button for further setup.
    auto button = [this](const char *name, const QString &hint, const char *icon,
                         const QString &text, auto slot) {
        QToolButton *b = addButton(name, hint, icon, text);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    button("ToolButtonToDo12", QStringLiteral("Открыть лист ToDo редактора Scrivlet"),
           "help-browser", QStringLiteral("?"), &ToDoWindow::openAuthorNotes);
    m_bar->addSeparator();
    button("ToolButtonToDo5", QStringLiteral("Открыть To Do лист..."), "document-open",
           QStringLiteral("Открыть"), &ToDoWindow::openList);
    button("ToolButtonToDo1",
           QStringLiteral("Сохранить To Do лист под именем ToDoList.txt в директории открытого "
                          "файла"),
           "document-save", QStringLiteral("Сохранить"), &ToDoWindow::saveBesideDocument);
    button("ToolButtonToDo6", QStringLiteral("Сохранть To Do лист как..."), "document-save-as",
           QStringLiteral("Сохранить как"), &ToDoWindow::saveListAs);
    QToolButton *wrap =
        addButton("ToolButtonoDo12", QStringLiteral("Перенос слов"), nullptr, QStringLiteral("¶"));
    wrap->setCheckable(true);
    // toggled passes the button's checked state, so each press switches wrap to the opposite
    // state.
    connect(wrap, &QToolButton::toggled, this, &ToDoWindow::setWordWrap);
    m_bar->addSeparator();
    button("ToolButtonToDo3", QStringLiteral("Создать заголовок To Do листа"), "document-new",
           QStringLiteral("Заголовок"), &ToDoWindow::insertHeader);
    m_bar->addSeparator();
    button("ToolButtonToDo7", QStringLiteral("Вставить дату"), nullptr, QStringLiteral("Дата"),
           &ToDoWindow::insertDate);
    button("ToolButtonToDo10", QStringLiteral("Вставить текущее время"), nullptr,
           QStringLiteral("Время"), &ToDoWindow::insertTime);
    button("ToolButtonToDo9", QStringLiteral("Вставить лунный день"), nullptr,
           QStringLiteral("Л.д."), &ToDoWindow::insertLunarDay);
    m_bar->addSeparator();

    QToolButton *smile = addButton("ToolButtonToDo8", QStringLiteral("Вставить smile"), nullptr,
                                   QStringLiteral(":)"));
    // A plain click inserts ":)"; the arrow beside the button opens the menu of other smiles.
    connect(smile, &QToolButton::clicked, this,
            [this] { insertSmile(QStringLiteral(":)"), QStringLiteral("Cмайл :) вставлен")); });
    auto *smiles = new QMenu(this);
    smiles->setObjectName(QStringLiteral("PopupMenuToDoSmile"));
    smiles->setToolTipsVisible(true);
    // Only the last item carries a tooltip; a null hint means none.
    const struct
    {
        const char *caption;
        const char *hint;
    } smileItems[] = {
        {":) - улыбка", nullptr},
        {":( - грусть", nullptr},
        {":/ - скепсис", nullptr},
        {":\\ - нерешительность", nullptr},
        {";) - сарказм", nullptr},
        {":[ - независимость или IMHO",
         "IMHO или In My Humble Opinion. По моему скромному мнению. Можно и по русски ИМХО."},
    };
    for (const auto &item : smileItems) {
        const QString caption = QString::fromUtf8(item.caption);
        QAction *a = smiles->addAction(caption);
        if (item.hint)
            a->setToolTip(QString::fromUtf8(item.hint));
        // What goes in is the caption up to its first blank.
        connect(a, &QAction::triggered, this, [this, caption] {
            // For the ":[ - независимость или IMHO" item this inserts ":[". The "\\" in the table
            // is a single backslash, so that item inserts two characters.
            insertSmile(caption.section(QLatin1Char(' '), 0, 0),
                        QStringLiteral("Выбранный смайл вставлен"));
        });
    }
    smile->setMenu(smiles);
    // MenuButtonPopup splits the button: its body emits clicked, and its arrow shows the menu.
    smile->setPopupMode(QToolButton::MenuButtonPopup);
    m_bar->addSeparator();
    button("ToolButtonToDo4", QStringLiteral("Очистить весь лист"), "edit-clear",
           QStringLiteral("Очистить"), &ToDoWindow::clearList);

    auto *editor = new ToDoEditor(this);
    m_editor = editor;
    layout->addWidget(m_editor, 1);
    // A custom policy replaces the editor's built-in context menu with m_editorMenu, shown by
    // showEditorMenu.
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_editor, &QWidget::customContextMenuRequested, this, &ToDoWindow::showEditorMenu);

    m_editorMenu = new QMenu(this);
    m_editorMenu->setObjectName(QStringLiteral("PopupMenuToDoAction"));
    // The keys are the editor's own; the menu only shows them.
    const struct
    {
        const char *name;
        const char *caption;
        const char *key;
        // An entry whose fields are all null marks where a separator goes.
        std::function<void(EditorControl *)> run;
    } menuItems[] = {
        {"ToDoCut", "Вырезать", "Ctrl+X", [](EditorControl *e) { e->cut(); }},
        {"ToDoCopy", "Копировать", "Ctrl+C", [](EditorControl *e) { e->copy(); }},
        {"ToDoPaste", "Вставить", "Ctrl+V", [](EditorControl *e) { e->paste(); }},
        {nullptr, nullptr, nullptr, nullptr},
        {"ToDoSelectAll", "Выделить все", "Ctrl+A", [](EditorControl *e) { e->selectAll(); }},
    };
    for (const auto &item : menuItems) {
        if (!item.name) {
            m_editorMenu->addSeparator();
            continue;
        }
        QAction *a = m_editorMenu->addAction(QString::fromUtf8(item.caption));
        // showEditorMenu finds these actions by this object name to enable or disable them, so a
        // renamed entry breaks that lookup.
        a->setObjectName(QLatin1String(item.name));
        a->setShortcut(QKeySequence(QLatin1String(item.key)));
        // WidgetShortcut confines the key to the menu the action sits in, so it does not compete
        // with the editor's identical key.
        a->setShortcutContext(Qt::WidgetShortcut);
        // With m_editor as the context object, the connection is dropped if the editor is
        // destroyed.
        connect(a, &QAction::triggered, m_editor, [this, run = item.run] { run(m_editor); });
    }

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBarToDo"));
    status->setSizeGripEnabled(true);
    // Panel 0 gets stretch 0 and panel 1 gets stretch 1, so panel 1 takes all the width left after
    // panel 0's fixed 100 px.
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(status);
        m_panels[i]->setObjectName(QStringLiteral("StatusBarToDoPanel%1").arg(i));
        status->addWidget(m_panels[i], i);
    }
    m_panels[0]->setFixedWidth(100);
    layout->addWidget(status);

    // Without a current document dir is empty, and the message then ends with nothing after
    // "директории".
    const QString dir = documentFolder();
    if (!dir.isEmpty() && loadFile(dir + QLatin1String(kToDoFileName)))
        setStatus(QStringLiteral("Файл To Do лист открыт"));
    else
        setStatus(QStringLiteral("Файл To Do лист не найден в директории ") + dir);
    // dateChanged does not fire for the initial date, so the first lunar day is shown by hand.
    showLunarDay();
}

QToolButton *ToDoWindow::addButton(const char *name, const QString &hint, const char *icon,
                                   const QString &text)
{
    auto *b = new QToolButton(m_bar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setText(text);
    if (icon)
        b->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    // QIcon::fromTheme gives a null icon when the theme lacks the name. Such buttons, and those
    // given no icon, show their text instead.
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    m_bar->addWidget(b);
    return b;
}

QString ToDoWindow::statusText(int panel) const
{
    // Any panel number other than 0 or 1 yields an empty string.
    return panel >= 0 && panel < 2 ? m_panels[panel]->text() : QString();
}

QString ToDoWindow::documentFolder() const
{
    // The workbench is asked on each call, so the folder follows whichever document is current.
    const QString file = m_bench.currentFileName();
    if (file.isEmpty())
        return {};
    // "/work/notes/a.txt" gives "/work/notes/", which is ready for a file name to be appended.
    return QFileInfo(file).absolutePath() + QLatin1Char('/');
}

void ToDoWindow::setStatus(const QString &text)
{
    m_panels[1]->setText(text);
}

void ToDoWindow::showLunarDay()
{
    // An unparsable date leaves panel 0 with whatever text it had before.
    if (const std::optional<int> day = LunarDay(m_date->text()))
        m_panels[0]->setText(LunarDayPanelText(*day));
}

void ToDoWindow::insert(const QString &text)
{
    // With nothing selected the text goes in at the caret. Focus is returned so typing can
    // continue after a button press.
    m_editor->replaceSelection(text);
    m_editor->setFocus();
}

bool ToDoWindow::loadFile(const QString &path)
{
    QByteArray bytes;
    // Any read status other than Ok leaves the editor's text untouched.
    if (ReadRegularFile(path, &bytes).status != ReadStatus::Ok)
        return false;
    // Replaces the whole editor text rather than inserting into it.
    m_editor->setDocumentText(ToDoTextFromBytes(bytes));
    return true;
}

bool ToDoWindow::saveTo(const QString &path)
{
    QString why;
    // On failure WriteFileSafely's reason is appended on its own line after the path.
    if (WriteFileSafely(path, ToDoFileBytes(m_editor->documentText()), &why))
        return true;
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                               QStringLiteral("Не удалось сохранить файл ") + path +
                                   QStringLiteral("\n") + why);
    return false;
}

void ToDoWindow::openAuthorNotes()
{
    // The notes come from the program folder, and a successful load replaces the list being
    // edited.
    if (!loadFile(ProgramFolder() + QLatin1String(kAuthorNotes))) {
        m_bench.prompter().message(Prompter::Icon::Error,
                                   QStringLiteral("Scrivlet  :: Сообщение об ошибке"),
                                   QStringLiteral("Не найден лист To Do редактора"));
    }
}

void ToDoWindow::openList()
{
    const QStringList names = m_bench.prompter().openFileNames(
        QStringLiteral("Открыть To Do лист"), documentFolder(), QString(), {kFilter}, false);
    // Only the first chosen file is loaded.
    if (!names.isEmpty() && !loadFile(names.first())) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("Не удалось открыть файл ") + names.first());
        return;
    }
    setStatus(QStringLiteral("To Do лист загружен"));
}

void ToDoWindow::saveBesideDocument()
{
    const QString dir = documentFolder();
    // With no document left there is no folder to write to: the user picks one.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        saveListAs();
        return;
    }
    // The file name is always kToDoFileName in the document's folder, so an existing list there is
    // overwritten.
    if (saveTo(dir + QLatin1String(kToDoFileName)))
        setStatus(QStringLiteral("Файл To Do лист сохранен в директории ") + dir);
}

void ToDoWindow::saveListAs()
{
    const QString name =
        m_bench.prompter().saveFileName(QStringLiteral("Сохранить To Do лист"), documentFolder(),
                                        QLatin1String(kToDoFileName), {kFilter});
    if (!name.isEmpty() && !saveTo(name))
        return;
    setStatus(QStringLiteral("To Do лист сохранен"));
}

void ToDoWindow::setWordWrap(bool on)
{
    static_cast<ToDoEditor *>(m_editor)->setWrapAt80(on);
    setStatus(on ? QStringLiteral("Перенос текста включен, перенос с 80 позиции")
                 : QStringLiteral("Перенос текста отключен"));
}

void ToDoWindow::insertHeader()
{
    // Nothing looks for a header already there: a second one goes in as well.
    m_editor->beginUndoAction();
    // The undo group lets a single undo remove the whole header; its text is built from
    // AccountAuthor().
    insert(ToDoHeader(AccountAuthor()));
    m_editor->endUndoAction();
    setStatus(QStringLiteral("Заголовок To Do листа добавлен"));
}

void ToDoWindow::insertDate()
{
    // Inserts the field's text in its dd.MM.yyyy display form.
    insert(m_date->text());
    setStatus(QStringLiteral("Выбранная дата вставлена"));
}

void ToDoWindow::insertTime()
{
    // 24-hour time without seconds, for example "09:05".
    insert(QTime::currentTime().toString(QStringLiteral("hh:mm")));
    setStatus(QStringLiteral("Текущее время вставлено"));
}

void ToDoWindow::insertLunarDay()
{
    // The day of the date field, which need not be today.
    const QString date = m_date->text();
    // Working from the text means the error message can quote exactly what the field shows.
    const std::optional<int> day = LunarDay(date);
    if (!day) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("'") + date +
                                       QStringLiteral("' не является правильной датой"));
        return;
    }
    insert(LunarDayInsertText(*day));
    setStatus(QStringLiteral("Лунный день на ") + date + QStringLiteral(" вставлен"));
}

void ToDoWindow::insertSmile(const QString &smile, const QString &status)
{
    insert(smile);
    setStatus(status);
}

void ToDoWindow::clearList()
{
    // The text is removed through the editor's own selection rather than by replacing the document
    // text.
    m_editor->selectAll();
    m_editor->removeSelectedText();
    setStatus(QStringLiteral("To Do лист очищен"));
}

void ToDoWindow::showEditorMenu(const QPoint &pos)
{
    // Enabled states are computed each time the menu opens, because the selection and the
    // clipboard change between uses.
    const bool selection = m_editor->hasSelectedText();
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    findChild<QAction *>(QStringLiteral("ToDoCut"))->setEnabled(selection);
    findChild<QAction *>(QStringLiteral("ToDoCopy"))->setEnabled(selection);
    // Paste is enabled only when the clipboard holds text.
    findChild<QAction *>(QStringLiteral("ToDoPaste"))->setEnabled(clip && clip->hasText());
    // pos arrives in editor coordinates, and popup needs screen coordinates.
    m_editorMenu->popup(m_editor->mapToGlobal(pos));
}

} // namespace scrivlet
