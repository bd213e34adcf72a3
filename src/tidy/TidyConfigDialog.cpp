/*
 * Runs the dialog that edits config.tidy in the program folder. The text box is what Save writes:
 * load fills it from the file, or shows and writes the default lines when the file is absent, and
 * Create replaces it with lines built from the controls. The ticks and combos only matter at the
 * moment Create is pressed, and any hand edits made after that are saved as they stand. Hovering a
 * control puts its hint in the status bar, through a map of hints and this dialog's event filter.
 */
#include "TidyConfigDialog.h"

#include "platform/FileRead.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeWrite.h"
#include "platform/TextCodec.h"
#include "workbench/Workbench.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Returns the widget it was given, so that creating, naming and assigning fit in one expression.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// Every widget gets the dialog or one of its tab pages as its parent, so Qt deletes them with the
// dialog and the members are only pointers into that tree.
TidyConfigDialog::TidyConfigDialog(Workbench &bench, QWidget *parent)
    : QDialog(parent), m_bench(bench)
{
    setObjectName(QStringLiteral("ConfigTidy"));
    setWindowTitle(QStringLiteral("Конфигуратор Tidy"));

    m_text = named(new QPlainTextEdit(this), "CnfgMemoText");
    // No wrapping, so each configuration line stays one visible line, as it will be one line of
    // the file once save splits at line breaks.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette navy = m_text->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 0x80));
    m_text->setPalette(navy);

    auto *tabs = named(new QTabWidget(this), "CnfgPageControl");
    auto *textPage = new QWidget(tabs);
    auto *textGrid = new QGridLayout(textPage);
    // The wrap box starts ticked with 80, the same start as TidyConfigChoice and setDefaults.
    m_wrapBox =
        named(new QCheckBox(QStringLiteral("Перенос слов (Wrap)"), textPage), "CnfgCheckBoxWrap");
    m_wrapBox->setChecked(true);
    m_wrap = named(new QLineEdit(QStringLiteral("80"), textPage), "CnfgWrap");
    m_indentBox = named(new QCheckBox(QStringLiteral("Отступ "), textPage), "CnfgCheckBoxIndent");
    m_indent = named(new QComboBox(textPage), "CnfgIndent");
    m_indent->addItems({QStringLiteral("auto"), QStringLiteral("yes"), QStringLiteral("no")});
    textGrid->addWidget(m_wrapBox, 0, 0);
    textGrid->addWidget(m_wrap, 0, 1);
    textGrid->addWidget(m_indentBox, 1, 0);
    textGrid->addWidget(m_indent, 1, 1);
    textGrid->setRowStretch(2, 1);
    tabs->addTab(textPage, QStringLiteral("Текст"));

    auto *convPage = new QWidget(tabs);
    auto *convGrid = new QGridLayout(convPage);
    m_codeBox =
        named(new QCheckBox(QStringLiteral("Символы кодировки"), convPage), "CnfgCheckBoxCode");
    // The encoding box starts ticked with "raw" showing, so an immediate Create writes
    // "char-encoding: raw".
    m_codeBox->setChecked(true);
    m_code = named(new QComboBox(convPage), "CnfgCode");
    m_code->addItems({QStringLiteral("raw"), QStringLiteral("ascii"), QStringLiteral("latin1"),
                      QStringLiteral("utf8"), QStringLiteral("iso2022")});
    // Ticked yet disabled at first: the combo follows its box from the first click on.
    m_code->setEnabled(false);
    m_upperTags = named(new QCheckBox(QStringLiteral("Теги в верхнем регистре"), convPage),
                        "CnfgCheckBoxTUpper");
    m_upperAttributes =
        named(new QCheckBox(QStringLiteral("Атрибуты тегов в верхнем регистре"), convPage),
              "CnfgCheckBoxAUpper");
    m_clean = named(new QCheckBox(QStringLiteral("Очистка и преобразование в CSS"), convPage),
                    "CnfgCheckBoxClean");
    m_quote = named(new QCheckBox(QStringLiteral("Замена символа кавычка на &quot;"), convPage),
                    "CnfgCheckBoxQuot");
    convGrid->addWidget(m_codeBox, 0, 0);
    convGrid->addWidget(m_code, 0, 1);
    convGrid->addWidget(m_upperTags, 1, 0, 1, 2);
    convGrid->addWidget(m_upperAttributes, 2, 0, 1, 2);
    convGrid->addWidget(m_clean, 3, 0, 1, 2);
    convGrid->addWidget(m_quote, 4, 0, 1, 2);
    convGrid->setRowStretch(5, 1);
    tabs->addTab(convPage, QStringLiteral("Преобразования"));

    auto *logPage = new QWidget(tabs);
    auto *logLayout = new QVBoxLayout(logPage);
    m_errorFile =
        named(new QCheckBox(QStringLiteral("Запись в файл error.log все ошибки"), logPage),
              "CnfgCheckBoxError");
    m_errorFile->setChecked(true);
    logLayout->addWidget(m_errorFile);
    logLayout->addStretch(1);
    tabs->addTab(logPage, QStringLiteral("Лог-файл"));

    // Create, defaults and Save are kept in locals or members for the signal connections; Close
    // only rejects the dialog, which ends execDialog.
    auto *create = named(new QPushButton(QStringLiteral("Создать"), this), "CnfgButtonCreate");
    auto *defaults =
        named(new QPushButton(QStringLiteral("По умолчанию"), this), "CnfgButtonDefault");
    m_save = named(new QPushButton(QStringLiteral("Сохранить"), this), "CnfgButtonSave");
    auto *close = named(new QPushButton(QStringLiteral("Закрыть"), this), "CnfgTidyButtonOk");
    auto *link = named(new QLabel(this), "agURLLabel1");
    link->setText(
        QStringLiteral("<a href=\"https://www.html-tidy.org/\">https://www.html-tidy.org/</a>"));
    link->setOpenExternalLinks(true);

    auto *statusBar = named(new QStatusBar(this), "CnfgStatusBar");
    statusBar->setSizeGripEnabled(false);
    // The label takes all the stretch, so long hints get the whole width of the status bar.
    m_status = named(new QLabel(statusBar), "CnfgStatusPanel");
    statusBar->addWidget(m_status, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(create);
    buttons->addWidget(defaults);
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(tabs);
    layout->addWidget(link);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    resize(520, 460);

    // Each hint call stores the text for the widget and installs the event filter that shows it.
    hint(m_save, QStringLiteral("Сохранить конфигурацию в файле Config.tidy"));
    hint(create, QStringLiteral("Создать конфигурацию"));
    hint(close, QStringLiteral("Закрыть форму создания конфигурации"));
    hint(defaults, QStringLiteral("Установки принятые по умолчанию и очистка окна конфигуратора"));
    hint(m_wrapBox, QStringLiteral("Устанавливает число длины строки"));
    hint(m_indentBox, QStringLiteral("Разрешение на блочный отступ тегов"));
    hint(m_codeBox, QStringLiteral("Кодирование символов, если ключ не выбран, то по умолчанию "
                                   "равен raw (без перекодирования)"));
    // One text serves both upper-case boxes.
    const QString upper = QStringLiteral("Перевод всех тегов или атрибутов в верхний регистр");
    hint(m_upperTags, upper);
    hint(m_upperAttributes, upper);
    hint(m_clean, QStringLiteral("Очистка и преобразование тегов в CSS (эффективно для Html "
                                 "сделанных в Microsoft Office)"));
    hint(m_quote, QStringLiteral("Замена кавычки на &quot;, апострофа на &#39;, амперсанда на "
                                 "&apos;"));
    hint(m_errorFile, QStringLiteral("Разрешить запись в файл error.log всех ошибок и сообщений"));
    hint(link, QStringLiteral("HTML Tidy: www.html-tidy.org, © 1998-2017 World Wide Web "
                              "Consortium и разработчики HTML Tidy"));

    connect(create, &QPushButton::clicked, this, &TidyConfigDialog::create);
    connect(defaults, &QPushButton::clicked, this, &TidyConfigDialog::setDefaults);
    connect(m_save, &QPushButton::clicked, this, &TidyConfigDialog::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // clicked, not toggled: the start state (ticked box, disabled combo) holds until the user
    // touches a box, and "По умолчанию" sets ticks without these consequences.
    connect(m_wrapBox, &QCheckBox::clicked, this, [this](bool on) {
        // Unticking empties the column, and ticking again leaves it empty. For example, unticking
        // then reticking gives a ticked box with an empty column, and Create then writes no wrap
        // line until a number is typed.
        if (!on)
            m_wrap->clear();
        m_wrap->setEnabled(on);
    });
    connect(m_codeBox, &QCheckBox::clicked, this, [this](bool on) {
        // Unticking resets the combo to "raw". TidyConfigLines writes "raw" for an unticked box
        // anyway, so the combo is left matching the file.
        if (!on)
            m_code->setCurrentText(QStringLiteral("raw"));
        m_code->setEnabled(on);
    });
    connect(m_indentBox, &QCheckBox::clicked, this, [this](bool on) {
        // Unticking resets the indent combo to "auto", which is what reticking then starts from.
        if (!on)
            m_indent->setCurrentText(QStringLiteral("auto"));
        m_indent->setEnabled(on);
    });
}

// Static, so the path can be had without a dialog; the name is appended straight to what
// ProgramFolder() returns.
QString TidyConfigDialog::configPath()
{
    return ProgramFolder() + QStringLiteral("config.tidy");
}

// Inserting into the hash again for the same widget replaces its earlier text.
void TidyConfigDialog::hint(QWidget *w, const QString &text)
{
    m_hints.insert(w, text);
    w->installEventFilter(this);
}

// Enter shows the hovered widget's hint and Leave clears it. A watched object without a hint gets
// an empty string from value(). The base result is returned, so the widgets still get the event.
bool TidyConfigDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        m_status->setText(m_hints.value(watched));
    else if (event->type() == QEvent::Leave)
        m_status->clear();
    return QDialog::eventFilter(watched, event);
}

// There are three outcomes. If the file exists and reads, it is shown. If it exists but cannot be
// read, this reports that and returns, leaving the box empty and writing nothing. If it is absent,
// this reports it, then shows and writes the default lines.
void TidyConfigDialog::load()
{
    const QString path = configPath();
    if (QFileInfo::exists(path)) {
        QByteArray bytes;
        const ReadResult read = ReadRegularFile(path, &bytes);
        if (read.status != ReadStatus::Ok) {
            m_bench.prompter().message(
                Prompter::Icon::Error, m_bench.messageTitle(true),
                QStringLiteral("Файл \"") + path + QStringLiteral("\" не может быть прочитан.") +
                    (read.error.isEmpty() ? QString() : QStringLiteral("\n") + read.error));
            return;
        }
        // The file is decoded with the program's data-file rules, the same as the help text, so
        // whatever the checker reads is shown as text.
        QString text = TextCodec::decodeDataFile(bytes);
        // The box shows lines; the final line break would add an empty one.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        m_text->setPlainText(text);
        return;
    }
    m_bench.prompter().message(Prompter::Icon::Error,
                               QStringLiteral("Scrivlet :: Сообщение об ошибке"),
                               QStringLiteral("Внимание!\n\nНе найден файл конфигурации Tidy - "
                                              "config.tidy. Файл будет создан."));
    // The box shows the same lines that go to disk, joined by '\n' just as save later splits them,
    // so saving right away reproduces the file.
    const QStringList lines = TidyDefaultConfigLines(ProgramFolder());
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
    // A write failure is reported inside writeLines, and the defaults stay in the box so that Save
    // can retry.
    writeLines(lines);
}

// Copies what the controls hold, with no checks. A disabled combo still gives its current text,
// which TidyConfigLines ignores when the matching tick is off.
TidyConfigChoice TidyConfigDialog::choice() const
{
    TidyConfigChoice c;
    c.encodingTicked = m_codeBox->isChecked();
    c.encoding = m_code->currentText();
    c.wrapTicked = m_wrapBox->isChecked();
    c.wrapColumn = m_wrap->text();
    c.errorFileTicked = m_errorFile->isChecked();
    c.upperTags = m_upperTags->isChecked();
    c.upperAttributes = m_upperAttributes->isChecked();
    c.indentTicked = m_indentBox->isChecked();
    c.indent = m_indent->currentText();
    c.clean = m_clean->isChecked();
    c.quoteMarks = m_quote->isChecked();
    return c;
}

// Replaces the whole box, including any hand edits, and enables Save so the result can be written.
void TidyConfigDialog::create()
{
    m_save->setEnabled(true);
    m_text->setPlainText(TidyConfigLines(choice(), ProgramFolder()).join(QLatin1Char('\n')));
}

// Empties the box and disables Save until the next Create, so the defaults are not written until
// Create is pressed.
void TidyConfigDialog::setDefaults()
{
    m_text->clear();
    m_wrapBox->setChecked(true);
    m_wrap->setText(QStringLiteral("80"));
    m_codeBox->setChecked(true);
    m_code->setCurrentText(QStringLiteral("raw"));
    m_upperTags->setChecked(false);
    m_upperAttributes->setChecked(false);
    m_clean->setChecked(false);
    m_errorFile->setChecked(true);
    m_quote->setChecked(false);
    m_save->setEnabled(false);
}

// The text is split at '\n' and writeLines ends every piece with CR LF. For example, "a\nb" is
// written as "a\r\nb\r\n", and "a\n" becomes the lines "a" and "", written as "a\r\n\r\n".
void TidyConfigDialog::save()
{
    const QString text = m_text->toPlainText();
    // An empty box is an empty file, not one empty line.
    writeLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

// Returns true once the bytes are written. On failure it shows the path plus any error text the
// write gave, and returns false.
bool TidyConfigDialog::writeLines(const QStringList &lines)
{
    QString error;
    if (WriteFileSafely(configPath(), TidyConfigFileBytes(lines), &error))
        return true;
    m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                               QStringLiteral("Файл \"") + configPath() +
                                   QStringLiteral("\" не может быть записан.") +
                                   (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
    return false;
}

} // namespace scrivlet
