/*
 * Builds the shared find/replace dialog and the plain find dialog. The constructor creates the
 * widgets, and a subclass calls build() to lay them out with its own extra row, option and
 * buttons. Each showing goes through prepare() and then run(). run() maps the closing result to
 * Ok, ReplaceAll or Cancel, and calls takeOver() to copy the checkboxes into the kept options and
 * record the search text in the history. An event filter on the text boxes sends Return to the
 * default button. Scope and regex toggles keep the dependent controls enabled or disabled.
 */
#include "FindDialog.h"

#include "platform/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

int indexOfText(const QComboBox *box, const QString &text)
{
    // Exact, case-sensitive comparison. It returns the first equal entry, or -1 when there is
    // none.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == text)
            return i;
    }
    return -1;
}

// Sets the object name and returns the widget, so it can be created and named in one expression.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

SearchDialog::SearchDialog(const QString &title, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_findBox = named(new QComboBox(this), "FindHistoryBox");
    m_findBox->setEditable(true);
    // Typing never adds to the list by itself. History entries come only from appendIfNew() and
    // insertIfNew().
    m_findBox->setInsertPolicy(QComboBox::NoInsert);
    m_findBox->setMinimumWidth(280);
    m_useCase = named(new QCheckBox(QStringLiteral("Учитывать регистр"), this), "UseCaseBox");
    m_wholeWord = named(new QCheckBox(QStringLiteral("Только целые слова"), this), "WholeWordBox");
    m_regEx = named(new QCheckBox(QStringLiteral("Регулярные выражения"), this), "RegExBox");
    m_forward = named(new QRadioButton(QStringLiteral("Вниз"), this), "FwdDirection");
    m_backward = named(new QRadioButton(QStringLiteral("Вверх"), this), "BackDirection");
    m_global = named(new QRadioButton(QStringLiteral("Все"), this), "GlobalScope");
    m_selected = named(new QRadioButton(QStringLiteral("Выделенный текст"), this), "SelectedScope");
    m_cursor = named(new QRadioButton(QStringLiteral("От курсора"), this), "CursorOrigin");
    m_entire = named(new QRadioButton(QStringLiteral("Целой области"), this), "EntireOrigin");
    m_ok = named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
    m_cancel = named(new QPushButton(QStringLiteral("Отмена"), this), "CancelButton");
    // Keeps OK (and in subclasses "Заменить все") enabled only while there is a search text.
    connect(m_findBox, &QComboBox::editTextChanged, this, [this] { updateButtons(); });
    connect(m_regEx, &QCheckBox::toggled, this, [this] { regExBoxClick(); });
    // toggled fires on both checking and unchecking, so leaving the selected scope re-enables the
    // origin choice too.
    connect(m_selected, &QRadioButton::toggled, this, [this] { scopeClick(); });
    // done(Ok) makes execDialog return 1, and reject() makes it return 0, which is Cancel.
    connect(m_ok, &QPushButton::clicked, this, [this] { done(Ok); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SearchDialog::build(const QString &extraLabel, QComboBox *extraBox, QCheckBox *extraOption,
                         const QList<QPushButton *> &buttons)
{
    auto *top = new QVBoxLayout(this);
    auto *texts = new QGridLayout;
    auto *findLabel = new QLabel(QStringLiteral("Поиск текста"), this);
    findLabel->setBuddy(m_findBox);
    texts->addWidget(findLabel, 0, 0);
    texts->addWidget(m_findBox, 0, 1);
    if (extraBox) {
        auto *label = new QLabel(extraLabel, this);
        label->setBuddy(extraBox);
        texts->addWidget(label, 1, 0);
        texts->addWidget(extraBox, 1, 1);
    }
    texts->setColumnStretch(1, 1);
    top->addLayout(texts);
    // A text box completes inline from its history and takes a Return that meets a completion
    // as "accept it"; the user means the default button.
    for (QComboBox *box : {m_findBox, extraBox}) {
        if (box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }

    auto group = [this](const QString &title, QList<QWidget *> items) {
        auto *box = new QGroupBox(title, this);
        auto *layout = new QVBoxLayout(box);
        for (QWidget *w : items) {
            // A null entry is skipped. The find dialog passes a null extraOption.
            if (w)
                layout->addWidget(w);
        }
        layout->addStretch(1);
        return box;
    };
    auto *groups = new QGridLayout;
    groups->addWidget(
        group(QStringLiteral("Опции"), {m_useCase, m_wholeWord, m_regEx, extraOption}), 0, 0);
    groups->addWidget(group(QStringLiteral("Направление"), {m_forward, m_backward}), 0, 1);
    groups->addWidget(group(QStringLiteral("Область действия"), {m_global, m_selected}), 1, 0);
    groups->addWidget(group(QStringLiteral("Начало действия"), {m_cursor, m_entire}), 1, 1);
    top->addLayout(groups);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    top->addLayout(row);
    // Only the first button is default, and that is the one the Return filter clicks.
    if (!buttons.isEmpty()) {
        buttons.first()->setDefault(true);
        buttons.first()->setAutoDefault(true);
    }
    // Each pair of buttons sits in its group box now, so they exclude only each other.
    m_forward->setChecked(true);
    // The checks are set only after build() has put each pair in its own group box. Set earlier,
    // all six buttons still share this dialog as parent and exclude one another.
    m_global->setChecked(true);
    m_cursor->setChecked(true);
}

QString SearchDialog::searchText() const
{
    return m_findBox->currentText();
}

bool SearchDialog::selectedScope() const
{
    return m_selected->isChecked();
}

bool SearchDialog::entireOrigin() const
{
    return m_entire->isChecked();
}

void SearchDialog::setLastFound(const QString &text, qsizetype emptyMatchAt)
{
    m_lastFound = text;
    // The position of a match is kept only for an empty match, whose text cannot tell it apart
    // from the next one. Otherwise it is -1.
    m_lastEmptyAt = text.isEmpty() ? emptyMatchAt : -1;
}

QStringList SearchDialog::findHistory() const
{
    QStringList out;
    for (int i = 0; i < m_findBox->count(); ++i)
        out << m_findBox->itemText(i);
    return out;
}

void SearchDialog::appendIfNew(QComboBox *box, const QString &text)
{
    if (indexOfText(box, text) < 0)
        box->addItem(text);
    // The text is selected whether it was just added at the end or already in the list.
    box->setCurrentIndex(indexOfText(box, text));
    box->setEditText(text);
}

void SearchDialog::insertIfNew(QComboBox *box, const QString &text)
{
    // A new text goes to the top. A text already in the list keeps its place and only becomes the
    // edit text.
    if (indexOfText(box, text) < 0) {
        box->insertItem(0, text);
        box->setCurrentIndex(0);
    }
    box->setEditText(text);
}

void SearchDialog::prepare(const QString &initial, bool addEmpty, const SearchOptions &options)
{
    // Each showing starts without a last match.
    m_lastFound.clear();
    m_lastEmptyAt = -1;
    // An empty initial text is added only when the caller asks (the find dialog does). Otherwise
    // the box keeps the last search text.
    if (addEmpty || !initial.isEmpty())
        appendIfNew(m_findBox, initial);
    m_useCase->setChecked(options.matchCase);
    m_wholeWord->setChecked(options.wholeWords);
    m_regEx->setChecked(options.regularExpressions);
    // setChecked emits nothing when the state does not change, so the dependent enabled states are
    // applied here directly.
    regExBoxClick();
    m_forward->setChecked(!options.backwards);
    m_backward->setChecked(options.backwards);
    scopeClick();
    updateButtons();
    m_findBox->setFocus();
    // Selecting the whole text lets typing replace it at once.
    if (QLineEdit *edit = m_findBox->lineEdit())
        edit->selectAll();
}

// The base class ignores the result. ReplaceDialog uses it.
void SearchDialog::takeOver(int)
{
    m_options.matchCase = m_useCase->isChecked();
    m_options.wholeWords = m_wholeWord->isChecked();
    m_options.regularExpressions = m_regEx->isChecked();
    m_options.backwards = m_backward->isChecked();
    insertIfNew(m_findBox, searchText());
}

void SearchDialog::continueFromCursor()
{
    // Only the whole-text scope with entire origin is switched. A selected scope keeps searching
    // its whole selection.
    if (m_global->isChecked() && m_entire->isChecked())
        m_cursor->setChecked(true);
}

void SearchDialog::updateButtons()
{
    m_ok->setEnabled(!searchText().isEmpty());
}

int SearchDialog::run(Prompter &prompter)
{
    const int result = prompter.execDialog(*this);
    // Anything but Ok or ReplaceAll, such as a window close, counts as Cancel.
    if (result != Ok && result != ReplaceAll)
        return Cancel;
    // Only reachable with a search text, as "OK" is.
    if (searchText().isEmpty())
        return Cancel;
    // The boxes are read only for a run that goes on, so a cancelled dialog leaves the kept
    // options unchanged.
    takeOver(result);
    return result;
}

void SearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Sized to fit its contents, then centred in the screen's available area each time it is
    // shown.
    adjustSize();
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only a bare Return or Enter is taken, the keypad one included. Shift or Ctrl with it
        // reaches the line edit.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            for (QPushButton *b : findChildren<QPushButton *>()) {
                if (b->isDefault() && b->isVisible()) {
                    if (b->isEnabled())
                        b->click();
                    // The key is consumed even when the default button is disabled, so an empty
                    // text neither closes the dialog nor accepts a completion.
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SearchDialog::regExBoxClick()
{
    // Their ticks still count; an expression says for itself what it matches.
    const bool on = m_regEx->isChecked();
    // The boxes are only greyed out. takeOver() still reads their ticks into the options.
    m_useCase->setEnabled(!on);
    m_wholeWord->setEnabled(!on);
}

void SearchDialog::scopeClick()
{
    // A selected scope is always searched from its start, so "От курсора" cannot be chosen with
    // it.
    if (m_selected->isChecked()) {
        m_entire->setChecked(true);
        m_cursor->setEnabled(false);
    } else {
        m_cursor->setEnabled(true);
    }
}

FindDialog::FindDialog(QWidget *parent) : SearchDialog(QStringLiteral("Поиск текста"), parent)
{
    setObjectName(QStringLiteral("EdFindDlg"));
    // No replace row and no extra option, only OK and Cancel.
    build({}, nullptr, nullptr, {m_ok, m_cancel});
}

SearchDialog::Result FindDialog::execute(Prompter &prompter, const QString &initial)
{
    // The options kept from the last OK are put back into the boxes.
    prepare(initial, true, options());
    // The find dialog has no ReplaceAll button, so only Ok or Cancel comes back.
    return run(prompter) == Ok ? Ok : Cancel;
}

} // namespace scrivlet
