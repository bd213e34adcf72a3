/*
 * Builds the picture-insertion dialog and the preview widget it shows. A toolbar opens a JPEG, BMP
 * or GIF file through the workbench's prompter, and loadPicture keeps the file's path and hands
 * the image to the preview. Turning to the attributes tab refreshes the pixel size and the name
 * field from that path, the two path checkboxes and the current document. The HTML-code button
 * gathers every field into an ImageTagSpec and shows the resulting tag, and the insert button puts
 * that tag into the current editor's selection. The build button becomes usable when the
 * attributes tab is shown with a picture loaded, and the insert button once a non-empty tag has
 * been built.
 */
#include "ImageDialog.h"

#include "ImageTagBuilder.h"
#include "platform/EditorControl.h"
#include "platform/Prompter.h"
#include "workbench/Workbench.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Sets the object name and hands the same widget back, so creating, naming and assigning a widget
// fit in one expression.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A line edit with the hint as its tooltip and, when given, a starting text; the size fields use
// this for their 0 and 100 defaults.
QLineEdit *edit(QWidget *parent, const char *name, const QString &hint,
                const QString &text = QString())
{
    auto *e = named(new QLineEdit(text, parent), name);
    e->setToolTip(hint);
    return e;
}

// A flat, text-only toolbar button: with auto-raise its frame is drawn only while the mouse is
// over it.
QToolButton *barButton(QWidget *parent, const char *name, const QString &caption,
                       const QString &hint)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The label gets the field's own parent, so it lands on the same tab or group box as the field,
// and the buddy link ties the caption to that field.
QLabel *labelFor(QWidget *field, const QString &caption)
{
    auto *label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    return label;
}

// The open dialog's filters: the command's own format first, then every picture Qt reads
// here, then everything.
QStringList filtersFor(ImageDialog::Format format)
{
    QString own;
    switch (format) {
    case ImageDialog::Format::Jpeg:
        own = QStringLiteral("Картинки JPEG (*.jpg *.jpeg *.jpe)");
        break;
    case ImageDialog::Format::Bmp:
        own = QStringLiteral("Картинки BMP (*.bmp)");
        break;
    case ImageDialog::Format::Gif:
        own = QStringLiteral("Картинки GIF (*.gif)");
        break;
    }
    return {own,
            QStringLiteral("Все картинки (*.jpg *.jpeg *.jpe *.bmp *.gif *.png *.webp *.svg)"),
            QStringLiteral("Картинки PNG (*.png)"),
            QStringLiteral("Картинки WebP (*.webp)"),
            QStringLiteral("Рисунки SVG (*.svg)"),
            QStringLiteral("Все файлы (*)")};
}

} // namespace

PicturePreview::PicturePreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setMinimumSize(440, 330);
}

// A null image leaves the area blank, because paintEvent draws nothing for it.
void PicturePreview::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PicturePreview::setStretched(bool on)
{
    m_stretched = on;
    update();
}

// Stretched, the picture is scaled over the whole widget with smooth filtering and its aspect
// ratio is not kept. Otherwise it is drawn at its own size, centre on centre: a 200x100 picture in
// a 440x330 area starts at (120, 115). A picture larger than the area gets negative offsets and is
// clipped evenly on both sides.
void PicturePreview::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    if (m_stretched) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_image);
        return;
    }
    const QSize size = m_image.size();
    p.drawImage(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), m_image);
}

ImageDialog::ImageDialog(Workbench &bench, QWidget *parent) : QDialog(parent), m_bench(bench)
{
    setObjectName(QStringLiteral("FormImage"));
    setWindowTitle(QStringLiteral("Вставка картинки"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto *jpeg = barButton(this, "SpeedButtonJPEG", QStringLiteral("JPEG"),
                           QStringLiteral("Загрузить картинку формата JPEG"));
    auto *bmp = barButton(this, "SpeedButtonBMP", QStringLiteral("BMP"),
                          QStringLiteral("Загрузить картинку формата BMP"));
    auto *gif = barButton(this, "SpeedButtonGIF", QStringLiteral("GIF"),
                          QStringLiteral("Загрузить картинку формата GIF"));
    m_stretch = barButton(this, "SpeedButtonStrech", QStringLiteral("Сжать"),
                          QStringLiteral("Сжать рисунок"));
    m_stretch->setCheckable(true);
    m_build = barButton(this, "SpeedButtonImg", QStringLiteral("HTML-код"),
                        QStringLiteral("Создать HTML-код для выбранной картинки"));
    m_insert = barButton(this, "SpeedButtonInsImg", QStringLiteral("Вставить"),
                         QStringLiteral("Вставить полученный HTML-код в редактор Scrivlet"));
    auto *exit = barButton(this, "SpeedButtonExit", QStringLiteral("Выход"),
                           QStringLiteral("Выйти из режима вставки"));
    // These three start disabled: stretch comes on after the JPEG command, build when the
    // attributes tab is shown with a picture, and insert after a non-empty tag is built.
    m_stretch->setEnabled(false);
    m_build->setEnabled(false);
    m_insert->setEnabled(false);

    m_pages = named(new QTabWidget(this), "PageControl1");
    auto *view = named(new QWidget(m_pages), "TabSheet1");
    auto *attrs = named(new QWidget(m_pages), "TabSheet2");
    m_pages->addTab(view, QStringLiteral("Просмотр"));
    m_pages->addTab(attrs, QStringLiteral("Атрибуты"));
    m_preview = new PicturePreview(view);
    auto *viewLayout = new QVBoxLayout(view);
    viewLayout->addWidget(m_preview);

    m_name = edit(attrs, "EditName", QStringLiteral("Имя файла-картинки"));
    m_fullPath = named(new QCheckBox(QStringLiteral("Полный путь к файлу"), attrs), "CheckBoxPath");
    m_fullPath->setToolTip(QStringLiteral("Вставить абсолютный путь (до диска) к файлу картинки"));
    m_relative = named(new QCheckBox(QStringLiteral("Путь относительно документа"), attrs),
                       "CheckBoxRelative");
    m_relative->setToolTip(QStringLiteral("Вставить путь к картинке от папки текущего документа"));
    m_folder = edit(attrs, "EditCatalogue",
                    QStringLiteral("Каталог в структуре сайта, где размещаются картинки"));
    m_alt = edit(attrs, "EditAlt", QStringLiteral("Вставляет тег alt"));

    m_pixelGroup = named(new QGroupBox(QStringLiteral("Размер в пикселах"), attrs), "GroupBoxSize");
    m_width = edit(m_pixelGroup, "EditWidth",
                   QStringLiteral("Вставляет ширину картинки в пикселах, тег width"),
                   QStringLiteral("0"));
    m_height = edit(m_pixelGroup, "EditHeight",
                    QStringLiteral("Вставляет высоту картинки в пикселах, тег height"),
                    QStringLiteral("0"));
    auto *recalc =
        named(new QPushButton(QStringLiteral("Пересчитать"), m_pixelGroup), "AtrButtonOk");
    recalc->setToolTip(QStringLiteral("Рассчитывает реальную ширину и высоту картинки"));
    recalc->setAutoDefault(false);
    auto *pixelGrid = new QGridLayout(m_pixelGroup);
    pixelGrid->addWidget(labelFor(m_width, QStringLiteral("Ширина px ")), 0, 0);
    pixelGrid->addWidget(m_width, 0, 1);
    pixelGrid->addWidget(labelFor(m_height, QStringLiteral("Высота px")), 1, 0);
    pixelGrid->addWidget(m_height, 1, 1);
    pixelGrid->addWidget(recalc, 2, 0, 1, 2);

    m_percentGroup =
        named(new QGroupBox(QStringLiteral("Размер в процентах"), attrs), "GroupBoxProc");
    m_widthPercent = edit(m_percentGroup, "EditWidthP",
                          QStringLiteral("Вставляет ширину картинки в процентах, тег width"),
                          QStringLiteral("100"));
    m_heightPercent = edit(m_percentGroup, "EditHeightP",
                           QStringLiteral("Вставляет высоту картинки в процентах, тег height"),
                           QStringLiteral("100"));
    auto *percentGrid = new QGridLayout(m_percentGroup);
    percentGrid->addWidget(labelFor(m_widthPercent, QStringLiteral("Ширина %")), 0, 0);
    percentGrid->addWidget(m_widthPercent, 0, 1);
    percentGrid->addWidget(labelFor(m_heightPercent, QStringLiteral("Высота %")), 1, 0);
    percentGrid->addWidget(m_heightPercent, 1, 1);
    percentGrid->setRowStretch(2, 1);
    // The pixel radio is checked below before its toggled signal is connected, so sizeChoice does
    // not run at start and the percent group has to be disabled here directly.
    m_percentGroup->setEnabled(false);

    m_pixels = named(new QRadioButton(QStringLiteral("Вставить размер в пикселах"), attrs),
                     "RadioButtonSize");
    m_percent = named(new QRadioButton(QStringLiteral("Вставить размер в процентах"), attrs),
                      "RadioButtonP");
    m_pixels->setChecked(true);

    m_align = named(new QComboBox(attrs), "ComboBoxAlign");
    // Editable so any value can be typed; NoInsert keeps typed values out of the list. Index -1
    // and an empty edit text leave no alignment chosen, and ImageTag then omits the align
    // attribute.
    m_align->setEditable(true);
    m_align->setInsertPolicy(QComboBox::NoInsert);
    m_align->addItems({QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
                       QStringLiteral("texttop"), QStringLiteral("middle"),
                       QStringLiteral("absmiddle"), QStringLiteral("baseline"),
                       QStringLiteral("bottom")});
    m_align->setCurrentIndex(-1);
    m_align->setEditText(QString());
    m_align->setToolTip(QStringLiteral("Вставляет тег align"));
    m_border = edit(attrs, "EditBorder", QStringLiteral("Вставляет тег border"));
    m_hspace = edit(attrs, "EditHspace", QStringLiteral("Вставляет тег hspace"));
    m_vspace = edit(attrs, "EditVspace", QStringLiteral("Вставляет тег vspace"));
    m_newLine =
        named(new QCheckBox(QStringLiteral("Тег с новой строки"), attrs), "CheckBoxNewLine");
    m_tag = edit(attrs, "EditImg", QStringLiteral("Созданный тег img"));
    QPalette navy = m_tag->palette();
    navy.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    m_tag->setPalette(navy);

    // Four columns: a label in column 0 with its field spanning columns 1 to 3, or two label-field
    // pairs side by side; row advances after the last widget of each row.
    auto *grid = new QGridLayout(attrs);
    int row = 0;
    grid->addWidget(labelFor(m_name, QStringLiteral("Имя файла")), row, 0);
    grid->addWidget(m_name, row++, 1, 1, 3);
    grid->addWidget(m_fullPath, row, 1);
    grid->addWidget(m_relative, row++, 2, 1, 2);
    grid->addWidget(labelFor(m_folder, QStringLiteral("Каталог на сайте")), row, 0);
    grid->addWidget(m_folder, row++, 1, 1, 3);
    grid->addWidget(labelFor(m_alt, QStringLiteral("Альтернативный текст")), row, 0);
    grid->addWidget(m_alt, row++, 1, 1, 3);
    grid->addWidget(m_pixelGroup, row, 0, 1, 2);
    grid->addWidget(m_percentGroup, row++, 2, 1, 2);
    grid->addWidget(m_pixels, row, 0, 1, 2);
    grid->addWidget(m_percent, row++, 2, 1, 2);
    grid->addWidget(labelFor(m_align, QStringLiteral("Выравнивание")), row, 0);
    grid->addWidget(m_align, row, 1);
    grid->addWidget(labelFor(m_border, QStringLiteral("Бордюр")), row, 2);
    grid->addWidget(m_border, row++, 3);
    grid->addWidget(labelFor(m_hspace, QStringLiteral("Горизонтальное поле отступа")), row, 0);
    grid->addWidget(m_hspace, row, 1);
    grid->addWidget(labelFor(m_vspace, QStringLiteral("Вертикальное поле отступа")), row, 2);
    grid->addWidget(m_vspace, row++, 3);
    grid->addWidget(m_newLine, row++, 0, 1, 4);
    grid->addWidget(m_tag, row++, 0, 1, 4);
    // The empty row after the last widget takes the spare height, so the fields stay packed at the
    // top of the tab.
    grid->setRowStretch(row, 1);

    auto *top = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    for (QToolButton *b : {jpeg, bmp, gif, m_stretch, m_build, m_insert})
        bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(exit);
    top->addLayout(bar);
    top->addWidget(m_pages);
    // The dialog is held at the size its layout needs and cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(jpeg, &QToolButton::clicked, this, [this] { openPicture(Format::Jpeg); });
    connect(bmp, &QToolButton::clicked, this, [this] { openPicture(Format::Bmp); });
    connect(gif, &QToolButton::clicked, this, [this] { openPicture(Format::Gif); });
    // This flips the preview's own flag rather than reading the button's checked state.
    connect(m_stretch, &QToolButton::clicked, this,
            [this] { m_preview->setStretched(!m_preview->isStretched()); });
    connect(m_build, &QToolButton::clicked, this, &ImageDialog::buildTag);
    connect(m_insert, &QToolButton::clicked, this, &ImageDialog::insertTag);
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    // Every switch to the attributes tab runs attributesShown again, so width, height and the name
    // are refreshed each time and sizes typed earlier are replaced.
    connect(m_pages, &QTabWidget::currentChanged, this, [this, attrs](int) {
        if (m_pages->currentWidget() == attrs)
            attributesShown();
    });
    connect(recalc, &QPushButton::clicked, this, &ImageDialog::recalculate);
    connect(m_fullPath, &QCheckBox::toggled, this, &ImageDialog::updateName);
    connect(m_relative, &QCheckBox::toggled, this, &ImageDialog::updateName);
    // Only the pixel radio is connected: both radios share a parent and so are exclusive, and
    // checking the percent one unchecks this one, which runs sizeChoice(false).
    connect(m_pixels, &QRadioButton::toggled, this, [this](bool on) { sizeChoice(on); });
}

void ImageDialog::openPicture(Format format)
{
    // The view tab comes forward, and a tag built for an earlier picture is dropped together with
    // its line break.
    m_pages->setCurrentIndex(0);
    m_tag->clear();
    m_tagBreak.clear();
    // Start where the last picture came from, else beside the document.
    QString folder = QFileInfo(m_picturePath).absolutePath();
    if (m_picturePath.isEmpty() && !m_bench.currentFileName().isEmpty())
        folder = QFileInfo(m_bench.currentFileName()).absolutePath();
    const QStringList files = m_bench.prompter().openFileNames(
        QStringLiteral("Загрузить картинку"), folder, QString(), filtersFor(format), false);
    // Only the first chosen file is used; when the dialog is cancelled, the current picture stays.
    if (!files.isEmpty())
        loadPicture(QFileInfo(files.first()).absoluteFilePath());
    // Stretching is offered once the JPEG command has been used, a picture chosen or not.
    if (format == Format::Jpeg)
        m_stretch->setEnabled(true);
}

// On failure neither the path nor the preview changes, so the previous picture remains in use.
bool ImageDialog::loadPicture(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file's metadata before the image reaches the preview.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        m_bench.prompter().message(Prompter::Icon::Error, m_bench.messageTitle(true),
                                   QStringLiteral("Не удалось загрузить картинку «%1».\n%2")
                                       .arg(path, reader.errorString()));
        return false;
    }
    m_picturePath = path;
    m_preview->setImage(image);
    return true;
}

void ImageDialog::recalculate()
{
    // Without an image both fields are set to 0.
    const QSize size = m_preview->image().isNull() ? QSize(0, 0) : m_preview->image().size();
    m_width->setText(QString::number(size.width()));
    m_height->setText(QString::number(size.height()));
}

// Sizes come first, then the build button from whether a picture path is set, then the name, which
// also decides whether the site-folder field is enabled.
void ImageDialog::attributesShown()
{
    recalculate();
    m_build->setEnabled(!m_picturePath.isEmpty());
    updateName();
}

// A full path wins over a relative one, and relative without a document file falls back to the
// bare name. Example: picture /site/img/b.png, document /site/pages/a.html, relative checked: the
// field shows ../img/b.png and the folder field is disabled, so buildTag leaves the folder out.
void ImageDialog::updateName()
{
    const QString document = m_bench.currentFileName();
    const ImageNaming naming =
        EffectiveNaming(m_fullPath->isChecked(), m_relative->isChecked(), document);
    m_name->setText(ImageName(m_picturePath, naming, document));
    m_folder->setEnabled(naming == ImageNaming::FileName);
}

void ImageDialog::sizeChoice(bool pixels)
{
    // Exactly one size group is enabled, matching the checked radio.
    m_pixelGroup->setEnabled(pixels);
    m_percentGroup->setEnabled(!pixels);
}

void ImageDialog::buildTag()
{
    ImageTagSpec spec;
    spec.name = m_name->text();
    // Whether the folder goes into the tag follows the folder field's enabled state, which
    // updateName sets from the naming in force.
    spec.useFolder = m_folder->isEnabled();
    spec.folder = m_folder->text();
    spec.percentSize = m_percent->isChecked();
    spec.width = m_width->text();
    spec.height = m_height->text();
    spec.widthPercent = m_widthPercent->text();
    spec.heightPercent = m_heightPercent->text();
    spec.align = m_align->currentText();
    spec.border = m_border->text();
    spec.hspace = m_hspace->text();
    spec.vspace = m_vspace->text();
    spec.alt = m_alt->text();
    spec.newLine = m_newLine->isChecked();
    QString tag = ImageTag(spec);
    m_tagBreak.clear();
    // Example: with the new-line box checked, ImageTag returns <img src="a.gif" width="0"
    // height="0"> followed by CR LF; the one-line field shows the tag without them, and m_tagBreak
    // holds a single LF that insertTag adds back.
    if (tag.endsWith(QLatin1String("\r\n"))) {
        tag.chop(2);
        m_tagBreak = QStringLiteral("\n");
    }
    m_tag->setText(tag);
    if (!m_tag->text().isEmpty())
        m_insert->setEnabled(true);
}

void ImageDialog::insertTag()
{
    EditorControl *editor = m_bench.currentEditor();
    // Without a current editor nothing happens.
    if (!editor)
        return;
    // The field's text goes in as it stands now, including any hand edits made after building,
    // followed by the kept break.
    editor->replaceSelection(m_tag->text() + m_tagBreak);
}

} // namespace scrivlet
