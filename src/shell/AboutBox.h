#pragma once

#include <QDialog>

namespace scrivlet {

QString OperatingSystemText();
QString PhysicalMemoryText(); // total memory in KB, grouped by the user's locale, + " KB"

class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);
};

} // namespace scrivlet
