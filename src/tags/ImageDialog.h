#pragma once

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace scrivlet {

class Workbench;

// The picture on the "Просмотр" tab: centred at its natural size, or stretched over the
// whole area.
class PicturePreview : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePreview(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    void setStretched(bool on);
    bool isStretched() const { return m_stretched; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    bool m_stretched = false;
};

// "Вставка картинки": opens a picture, shows it, and builds its img tag from the attribute
// fields into the current document. Made for one use.
class ImageDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Format { Jpeg, Bmp, Gif };

    explicit ImageDialog(Workbench &bench, QWidget *parent = nullptr);

    // The open commands: ask for a file of the format and load it.
    void openPicture(Format format);
    // Loads the file as the picture; false (and a message, nothing changed) when it is not
    // a picture Qt can read.
    bool loadPicture(const QString &path);
    const QString &picturePath() const { return m_picturePath; }

    void buildTag();
    void insertTag();

private:
    void attributesShown();
    void recalculate();
    void updateName();
    void sizeChoice(bool pixels);

    Workbench &m_bench;
    QString m_picturePath;
    // The tag's own line break, kept out of the one-line field that shows the tag.
    QString m_tagBreak;

    QToolButton *m_stretch = nullptr;
    QToolButton *m_build = nullptr;
    QToolButton *m_insert = nullptr;
    QTabWidget *m_pages = nullptr;
    PicturePreview *m_preview = nullptr;
    QLineEdit *m_name = nullptr;
    QCheckBox *m_fullPath = nullptr;
    QCheckBox *m_relative = nullptr;
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_alt = nullptr;
    QGroupBox *m_pixelGroup = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QGroupBox *m_percentGroup = nullptr;
    QLineEdit *m_widthPercent = nullptr;
    QLineEdit *m_heightPercent = nullptr;
    QRadioButton *m_pixels = nullptr;
    QRadioButton *m_percent = nullptr;
    QComboBox *m_align = nullptr;
    QLineEdit *m_border = nullptr;
    QLineEdit *m_hspace = nullptr;
    QLineEdit *m_vspace = nullptr;
    QCheckBox *m_newLine = nullptr;
    QLineEdit *m_tag = nullptr;
};

} // namespace scrivlet
