#pragma once

#include <QString>

namespace scrivlet {

// A text file of the program folder, read whole: UTF-8 when valid, else Windows-1251.
struct DataFileText
{
    bool ok = false;
    bool missing = false;
    QString text;
    QString error; // Russian, naming the file, ready to show; empty when ok
};

DataFileText ReadDataFile(const QString &path);

} // namespace scrivlet
