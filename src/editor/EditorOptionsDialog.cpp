/*
 * Builds and runs a dialog that edits one highlighting scheme on three tabs: class colours and
 * font styles, font and tab width, and the keys of each editor command. Every widget writes
 * straight into the dialog's own copy, m_scheme, which the caller reads through scheme() once the
 * dialog is accepted, so Cancel simply drops it. Class edits flow showClass → classEdited →
 * updateSample, and key edits flow showKeys → keysEdited → setKeys, with fillKeyTable redrawing
 * the table. m_loading is raised while code fills the editors from the scheme, so the change
 * signals this fires do not write back.
 */
#include "editor/EditorOptionsDialog.h"

#include "editor/EditorCommandNames.h"
#include "platform/Prompter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Turns a combined key code into native text for a table cell; 0 means no key and gives an empty
// cell.
QString KeyName(int key)
{
    return key ? QKeySequence(QKeyCombination::fromCombined(key)).toString(QKeySequence::NativeText)
               : QString();
}

// Only the first chord of a sequence is kept, so "Ctrl+K, Ctrl+C" stores Ctrl+K alone; an empty
// sequence gives 0, meaning no key.
int FirstKey(const QKeySequence &seq)
{
    return seq.isEmpty() ? 0 : seq[0].toCombined();
}

} // namespace

// The signal connections come after every widget has been given its starting value, so those first
// setCurrentFont and setValue calls do not reach the handlers that write into m_scheme.
EditorOptionsDialog::EditorOptionsDialog(const HighlightScheme &scheme, Prompter &prompter,
                                         QWidget *parent)
    : QDialog(parent), m_scheme(scheme), m_prompter(prompter)
{
    setObjectName(QStringLiteral("EditorOptionsDialog"));
    setWindowTitle(QStringLiteral("Настройка редактора"));
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("EditorOptionsPages"));

    // Подсветка
    auto *colours = new QWidget(pages);
    auto *schemeLabel = new QLabel(QStringLiteral("Схема подсветки: ") + m_scheme.title, colours);
    m_classes = new QListWidget(colours);
    m_classes->setObjectName(QStringLiteral("ClassList"));
    // Row i of the list is index i of m_scheme.classes; showClass, classEdited and updateSample
    // all rely on that match.
    for (const SchemeClass &c : m_scheme.classes)
        m_classes->addItem(c.name);
    m_foreground = new QLineEdit(colours);
    m_foreground->setObjectName(QStringLiteral("ForegroundEdit"));
    m_background = new QLineEdit(colours);
    m_background->setObjectName(QStringLiteral("BackgroundEdit"));
    auto *foreButton = new QPushButton(QStringLiteral("Выбрать..."), colours);
    // showClass finds the two colour buttons through findChild by these object names, so renaming
    // them breaks enabling and disabling them there.
    foreButton->setObjectName(QStringLiteral("ForegroundButton"));
    auto *backButton = new QPushButton(QStringLiteral("Выбрать..."), colours);
    backButton->setObjectName(QStringLiteral("BackgroundButton"));
    m_bold = new QCheckBox(QStringLiteral("Полужирный"), colours);
    m_bold->setObjectName(QStringLiteral("BoldBox"));
    m_italic = new QCheckBox(QStringLiteral("Курсив"), colours);
    m_italic->setObjectName(QStringLiteral("ItalicBox"));
    m_sameAs = new QLabel(colours);
    m_sameAs->setObjectName(QStringLiteral("SameAsLabel"));
    m_sameAs->setWordWrap(true);
    m_sample = new QLabel(QStringLiteral("  Пример текста  AaBbЯя 123  "), colours);
    m_sample->setObjectName(QStringLiteral("SampleLabel"));
    // Without an auto-filled background, the Window colour that updateSample sets in the palette
    // would not be painted.
    m_sample->setAutoFillBackground(true);
    m_sample->setMinimumHeight(40);

    auto *foreRow = new QHBoxLayout;
    foreRow->addWidget(m_foreground);
    foreRow->addWidget(foreButton);
    auto *backRow = new QHBoxLayout;
    backRow->addWidget(m_background);
    backRow->addWidget(backButton);
    auto *classForm = new QFormLayout;
    classForm->addRow(QStringLiteral("Цвет текста:"), foreRow);
    classForm->addRow(QStringLiteral("Цвет фона:"), backRow);
    classForm->addRow(m_bold);
    classForm->addRow(m_italic);
    classForm->addRow(m_sameAs);
    classForm->addRow(m_sample);
    auto *classRow = new QHBoxLayout;
    classRow->addWidget(m_classes, 1);
    classRow->addLayout(classForm, 1);
    auto *colourPage = new QVBoxLayout(colours);
    colourPage->addWidget(schemeLabel);
    colourPage->addLayout(classRow);
    pages->addTab(colours, QStringLiteral("Подсветка"));

    // Шрифт
    auto *fontPage = new QWidget(pages);
    m_font = new QFontComboBox(fontPage);
    m_font->setObjectName(QStringLiteral("FontBox"));
    m_font->setCurrentFont(QFont(m_scheme.fontFamily));
    m_fontSize = new QSpinBox(fontPage);
    m_fontSize->setObjectName(QStringLiteral("FontSizeBox"));
    m_fontSize->setRange(4, 96);
    m_fontSize->setValue(m_scheme.fontSize);
    m_tabWidth = new QSpinBox(fontPage);
    m_tabWidth->setObjectName(QStringLiteral("TabWidthBox"));
    m_tabWidth->setRange(1, 32);
    m_tabWidth->setValue(m_scheme.tabWidth);
    auto *fontForm = new QFormLayout(fontPage);
    fontForm->addRow(QStringLiteral("Шрифт:"), m_font);
    fontForm->addRow(QStringLiteral("Размер:"), m_fontSize);
    fontForm->addRow(QStringLiteral("Ширина табуляции:"), m_tabWidth);
    m_lineNumbers = new QCheckBox(QStringLiteral("Номера строк"), fontPage);
    m_lineNumbers->setObjectName(QStringLiteral("LineNumbersBox"));
    fontForm->addRow(m_lineNumbers);
    pages->addTab(fontPage, QStringLiteral("Шрифт"));

    // Клавиши
    auto *keysPage = new QWidget(pages);
    m_keyTable = new QTableWidget(keysPage);
    m_keyTable->setObjectName(QStringLiteral("KeyTable"));
    m_keyTable->setColumnCount(3);
    m_keyTable->setHorizontalHeaderLabels(
        {QStringLiteral("Команда"), QStringLiteral("Клавиша"), QStringLiteral("Другая клавиша")});
    m_keyTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_keyTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; keys change only through the two sequence edits below the
    // table.
    m_keyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_keyTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_keyTable->verticalHeader()->hide();
    m_key = new QKeySequenceEdit(keysPage);
    m_key->setObjectName(QStringLiteral("KeyEdit"));
    m_alternate = new QKeySequenceEdit(keysPage);
    m_alternate->setObjectName(QStringLiteral("AlternateKeyEdit"));
    auto *resetKeys = new QPushButton(QStringLiteral("Клавиши по умолчанию"), keysPage);
    resetKeys->setObjectName(QStringLiteral("DefaultKeysButton"));
    auto *keyForm = new QFormLayout;
    keyForm->addRow(QStringLiteral("Клавиша:"), m_key);
    keyForm->addRow(QStringLiteral("Другая клавиша:"), m_alternate);
    auto *keysLayout = new QVBoxLayout(keysPage);
    keysLayout->addWidget(m_keyTable);
    keysLayout->addLayout(keyForm);
    keysLayout->addWidget(resetKeys, 0, Qt::AlignLeft);
    pages->addTab(keysPage, QStringLiteral("Клавиши"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(m_classes, &QListWidget::currentRowChanged, this, [this] { showClass(); });
    // textChanged fires on every keystroke; classEdited ignores text until it forms a valid colour
    // name.
    connect(m_foreground, &QLineEdit::textChanged, this, [this] { classEdited(); });
    connect(m_background, &QLineEdit::textChanged, this, [this] { classEdited(); });
    connect(m_bold, &QCheckBox::toggled, this, [this] { classEdited(); });
    connect(m_italic, &QCheckBox::toggled, this, [this] { classEdited(); });
    connect(foreButton, &QPushButton::clicked, this, [this] { pickColour(m_foreground); });
    connect(backButton, &QPushButton::clicked, this, [this] { pickColour(m_background); });
    // Font and size changes go into the copy at once and refresh the sample; the tab width has no
    // preview, so it is only stored.
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        m_scheme.fontFamily = f.family();
        updateSample();
    });
    connect(m_fontSize, &QSpinBox::valueChanged, this, [this](int v) {
        m_scheme.fontSize = v;
        updateSample();
    });
    connect(m_tabWidth, &QSpinBox::valueChanged, this, [this](int v) { m_scheme.tabWidth = v; });
    connect(m_keyTable, &QTableWidget::currentCellChanged, this, [this] { showKeys(); });
    connect(m_key, &QKeySequenceEdit::keySequenceChanged, this, [this] { keysEdited(); });
    connect(m_alternate, &QKeySequenceEdit::keySequenceChanged, this, [this] { keysEdited(); });
    // setKeys stores only keys that differ from a command's defaults, so clearing the map puts
    // every command back on its defaults; the table and the two edits are then redrawn.
    connect(resetKeys, &QPushButton::clicked, this, [this] {
        m_scheme.keys.clear();
        fillKeyTable();
        showKeys();
    });

    // The key table is filled before the first class is selected, so both tabs show real values
    // when the dialog opens.
    fillKeyTable();
    selectClass(0);
    resize(640, 460);
}

bool EditorOptionsDialog::lineNumbers() const
{
    return m_lineNumbers->isChecked();
}

void EditorOptionsDialog::setLineNumbers(bool on)
{
    m_lineNumbers->setChecked(on);
}

void EditorOptionsDialog::selectClass(int row)
{
    m_classes->setCurrentRow(row);
    showClass();
}

// Loads the selected class into the editors. It shows effectiveClass, so a class that follows a
// twin shows the twin's look.
void EditorOptionsDialog::showClass()
{
    const int row = m_classes->currentRow();
    if (row < 0 || row >= m_scheme.classes.size())
        return;
    const SchemeClass &c = m_scheme.classes[row];
    const SchemeClass &shown = m_scheme.effectiveClass(c);
    // Without the guard, setting the foreground text of a newly selected class would run
    // classEdited while the background field still shows the previous class, and that colour would
    // be stored as this class's own.
    m_loading = true;
    m_foreground->setText(shown.foreground.name(QColor::HexRgb));
    m_background->setText(shown.background.name(QColor::HexRgb));
    m_bold->setChecked(shown.bold);
    m_italic->setChecked(shown.italic);
    m_loading = false;
    // A class the highlighting does not tell apart is shown, but edited through its twin.
    const bool own = c.ownsStyles();
    for (QWidget *w : {static_cast<QWidget *>(m_foreground), static_cast<QWidget *>(m_background),
                       static_cast<QWidget *>(m_bold), static_cast<QWidget *>(m_italic)})
        w->setEnabled(own);
    // The two colour buttons are found by object name because no member keeps them.
    for (const char *name : {"ForegroundButton", "BackgroundButton"})
        findChild<QPushButton *>(QLatin1String(name))->setEnabled(own);
    m_sameAs->setText(
        own ? QString()
            : QStringLiteral("Подсвечивается так же, как «%1»; цвет меняется там.").arg(c.sameAs));
    updateSample();
}

// Writes the editors back into the current class. It does nothing while loading or for a class
// that follows a twin.
void EditorOptionsDialog::classEdited()
{
    const int row = m_classes->currentRow();
    if (m_loading || row < 0 || row >= m_scheme.classes.size())
        return;
    SchemeClass &c = m_scheme.classes[row];
    if (!c.ownsStyles())
        return;
    // Only a colour the user changed is stored as chosen; the others keep following the palette.
    if (QColor::isValidColorName(m_foreground->text())) {
        const QColor colour = QColor::fromString(m_foreground->text());
        // Re-showing a class writes the same text back, and the comparison keeps that from marking
        // the colour as the user's own.
        if (colour != c.foreground) {
            c.foreground = colour;
            c.ownForeground = true;
        }
    }
    if (QColor::isValidColorName(m_background->text())) {
        const QColor colour = QColor::fromString(m_background->text());
        if (colour != c.background) {
            c.background = colour;
            c.ownBackground = true;
        }
    }
    // Bold and italic carry no own flag, so both are copied on every edit.
    c.bold = m_bold->isChecked();
    c.italic = m_italic->isChecked();
    updateSample();
}

void EditorOptionsDialog::pickColour(QLineEdit *edit)
{
    // Starts from the colour in the field. An accepted, valid pick is written to the field as
    // text, and textChanged then stores it through classEdited.
    QColorDialog dialog(QColor::fromString(edit->text()), this);
    dialog.setObjectName(QStringLiteral("ColourDialog"));
    dialog.setWindowTitle(QStringLiteral("Цвет"));
    if (m_prompter.execDialog(dialog) == QDialog::Accepted && dialog.selectedColor().isValid())
        edit->setText(dialog.selectedColor().name(QColor::HexRgb));
}

// Previews the effective class in the scheme's current font family and size, so a class that
// follows a twin previews the twin's colours.
void EditorOptionsDialog::updateSample()
{
    const int row = m_classes->currentRow();
    if (row < 0 || row >= m_scheme.classes.size())
        return;
    const SchemeClass &c = m_scheme.effectiveClass(m_scheme.classes[row]);
    QFont font(m_scheme.fontFamily, m_scheme.fontSize);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    m_sample->setFont(font);
    QPalette p = m_sample->palette();
    p.setColor(QPalette::WindowText, c.foreground);
    p.setColor(QPalette::Window, c.background);
    m_sample->setPalette(p);
}

// Rebuilds every row from EditorCommandList. Column 0 holds the command id under Qt::UserRole,
// which showKeys and keysEdited read back, and the current row is kept across the rebuild. A
// command with an empty name from EditorCommandName shows its description instead.
void EditorOptionsDialog::fillKeyTable()
{
    const QList<EditorCommandInfo> &list = EditorCommandList();
    const int current = m_keyTable->currentRow();
    m_keyTable->setRowCount(int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const CommandKeys k = m_scheme.keysOf(list[i].command);
        const QString russian = EditorCommandName(list[i].command);
        auto *name = new QTableWidgetItem(russian.isEmpty() ? list[i].description : russian);
        name->setData(Qt::UserRole, list[i].command);
        m_keyTable->setItem(i, 0, name);
        m_keyTable->setItem(i, 1, new QTableWidgetItem(KeyName(k.key)));
        m_keyTable->setItem(i, 2, new QTableWidgetItem(KeyName(k.alternate)));
    }
    if (current >= 0)
        m_keyTable->setCurrentCell(current, 0);
}

// Loads the two keys of the selected command into the edits, with m_loading raised so the two
// keySequenceChanged signals do not run keysEdited on a half-updated pair.
void EditorOptionsDialog::showKeys()
{
    const int row = m_keyTable->currentRow();
    if (row < 0)
        return;
    const CommandKeys k = m_scheme.keysOf(m_keyTable->item(row, 0)->data(Qt::UserRole).toInt());
    m_loading = true;
    m_key->setKeySequence(k.key ? QKeySequence(QKeyCombination::fromCombined(k.key))
                                : QKeySequence());
    m_alternate->setKeySequence(
        k.alternate ? QKeySequence(QKeyCombination::fromCombined(k.alternate)) : QKeySequence());
    m_loading = false;
}

// Stores the pair in the edits for the selected command. If Ctrl+S belongs to command A and the
// user gives it to B, A's slot holding Ctrl+S becomes 0 and is stored first, then B gets its pair.
void EditorOptionsDialog::keysEdited()
{
    const int row = m_keyTable->currentRow();
    if (m_loading || row < 0)
        return;
    const int command = m_keyTable->item(row, 0)->data(Qt::UserRole).toInt();
    const CommandKeys k{FirstKey(m_key->keySequence()), FirstKey(m_alternate->keySequence())};
    // One key runs one command: whoever held it before loses it.
    for (const EditorCommandInfo &info : EditorCommandList()) {
        if (info.command == command)
            continue;
        CommandKeys other = m_scheme.keysOf(info.command);
        bool changed = false;
        for (int *slot : {&other.key, &other.alternate}) {
            // Empty slots are skipped, so clearing one of B's keys (0) never clears the empty
            // slots of other commands.
            if (*slot && (*slot == k.key || *slot == k.alternate)) {
                *slot = 0;
                changed = true;
            }
        }
        if (changed)
            setKeys(info.command, other);
    }
    setKeys(command, k);
    // The table is rebuilt with the guard up, so any keySequenceChanged raised during the rebuild
    // does not come back into keysEdited.
    m_loading = true;
    fillKeyTable();
    m_loading = false;
}

// Keeps only differences from the defaults: a pair equal to the command's defaults is removed from
// the map, and any other pair replaces the entry. A command id missing from EditorCommandList
// stores nothing.
void EditorOptionsDialog::setKeys(int command, CommandKeys keys)
{
    for (const EditorCommandInfo &info : EditorCommandList()) {
        if (info.command != command)
            continue;
        if (keys == info.defaults)
            m_scheme.keys.remove(command);
        else
            m_scheme.keys.insert(command, keys);
    }
}

} // namespace scrivlet
