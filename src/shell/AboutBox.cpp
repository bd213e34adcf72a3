/*
 * Builds the About dialog: the program's icon, name and version above a two-row grid showing the
 * operating system and the total physical memory, then a single OK button. The two free functions
 * compute the grid texts once, while the dialog is built, so the figures are those at construction
 * time. The labels a caller may want to find carry object names (ProgramIcon, Version, OS,
 * PhysMem).
 */
#include "AboutBox.h"

#include "desktop/DesktopIcons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include <sys/sysinfo.h>

namespace scrivlet {

QString OperatingSystemText()
{
    QString text = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    // The kernel part is added only when the product name does not already contain the kernel
    // version. For example, a name without it gets " (Linux 6.1.0)" appended.
    if (!text.contains(QSysInfo::kernelVersion()))
        text += QStringLiteral(" (") + kernel + QLatin1Char(')');
    return text;
}

QString PhysicalMemoryText()
{
    struct sysinfo info;
    qulonglong kb = 0;
    // When sysinfo fails, the text reports 0 KB instead of failing. totalram counts units of
    // mem_unit bytes, and widening to 64 bits before multiplying keeps the byte count from
    // overflowing. For example, 4194304 units of 4096 bytes give 16777216 KB.
    if (::sysinfo(&info) == 0)
        kb = static_cast<qulonglong>(info.totalram) * info.mem_unit / 1024;
    return QLocale::system().toString(kb) + QStringLiteral(" KB");
}

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О Scrivlet"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setPixmap(ProgramIcon().pixmap(96));
    top->addWidget(picture);
    auto *names = new QVBoxLayout;
    auto *product = new QLabel(QStringLiteral("Scrivlet for Linux"), this);
    QFont f = product->font();
    f.setBold(true);
    // The product name is bold and three points larger than the label's default font.
    f.setPointSize(f.pointSize() + 3);
    product->setFont(f);
    names->addWidget(product);
    auto *version = new QLabel(QStringLiteral("Версия 1.7.31.52 от 09.03.2004 года."), this);
    version->setObjectName(QStringLiteral("Version"));
    names->addWidget(version);
    names->addStretch();
    // Stretch factor 1 gives the name column all the spare width, so the picture keeps the width
    // of its 96-pixel pixmap.
    top->addLayout(names, 1);
    layout->addLayout(top);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Операционная система:"), this), 0, 0);
    auto *os = new QLabel(OperatingSystemText(), this);
    os->setObjectName(QStringLiteral("OS"));
    grid->addWidget(os, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Доступная память:"), this), 1, 0);
    auto *mem = new QLabel(PhysicalMemoryText(), this);
    mem->setObjectName(QStringLiteral("PhysMem"));
    grid->addWidget(mem, 1, 1);
    layout->addLayout(grid);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace scrivlet
