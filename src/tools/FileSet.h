#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace scrivlet {

// Which files a command of scrivlet-tools works on: the names given, and with `recursive`
// everything below the folders given.
struct FileSetOptions
{
    bool recursive = false;
    // Shell patterns ("*.htm*") for the names of files a walk reads; none: every file. Names
    // given on the command line are read whatever they are called.
    std::vector<QByteArray> includes;
};

// One entry of the set in the order the user sees results: a name to read (as given, or the
// folder as given joined with the path below it), or what went wrong with an argument or a
// folder, ready to print after the program's name.
struct FileSetItem
{
    QByteArray name;
    QString error;
};

// Folders are walked in byte order of their names, depth first, each folder once: a link back
// to a folder already walked is passed over, so links never lead into a loop. Everything else
// a walk meets goes into the set when its name matches, and is left to the reader to refuse
// when it is no regular file (a FIFO, a device, a dangling link). Names ending in ".bak" are
// our own bak copies and are never walked into the set. A folder given without `recursive` is
// an error item.
std::vector<FileSetItem> CollectFileSet(const std::vector<QByteArray> &arguments,
                                        const FileSetOptions &options);

// How many items name files (the rest are errors): the M of "обработано N из M файлов".
qsizetype FileCount(const std::vector<FileSetItem> &items);

} // namespace scrivlet
