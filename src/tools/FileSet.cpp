/*
 * Turns command-line arguments into an ordered list of names to read and error items.
 * CollectFileSet checks each argument with stat. Anything that is not a folder goes in as given. A
 * folder is an error item without recursive; otherwise it goes to one Walker shared by all
 * arguments, whose set of device and inode pairs keeps a folder from being walked twice, whether
 * it is reached through a link or named twice. FileCount then counts the items without an error.
 */
#include "FileSet.h"

#include "platform/FileRead.h"
#include "platform/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace scrivlet {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

QString quoted(const QByteArray &name)
{
    return QStringLiteral("«") + PathFromNative(name) + QStringLiteral("»");
}

// Avoids a doubled slash when the folder was given with a trailing one: "site/" and "site" both
// join with "a.htm" to "site/a.htm".
QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Applied only to names met during a walk, never to arguments. The .bak test comes first, so an
// include pattern such as "*" cannot bring bak copies back.
bool wanted(const QByteArray &name, const FileSetOptions &options)
{
    if (name.endsWith(".bak"))
        return false;
    if (options.includes.empty())
        return true;
    return std::any_of(options.includes.begin(), options.includes.end(),
                       [&name](const QByteArray &pattern) {
                           // fnmatch gets the bare entry name and no flags, so a pattern is
                           // matched against the last path part only.
                           return ::fnmatch(pattern.constData(), name.constData(), 0) == 0;
                       });
}

class Walker
{
public:
    Walker(const FileSetOptions &options, std::vector<FileSetItem> &items)
        : m_options(options), m_items(items)
    {
    }

    // A folder reached again, through a link or as a second argument, is not walked again.
    void walkOnce(const QByteArray &folder, const struct stat &st)
    {
        // insert returns false in second when the device and inode pair is already in the set;
        // that is what stops loops through links and repeats between arguments.
        if (m_walked.insert({st.st_dev, st.st_ino}).second)
            walk(folder);
    }

private:
    void walk(const QByteArray &folder)
    {
        // Names are collected and the folder is closed before anything below it is walked, so only
        // one folder handle is open at a time however deep the tree.
        std::vector<QByteArray> names;
        DIR *dir = ::opendir(folder.constData());
        if (!dir) {
            failed(folder, errno);
            return;
        }
        for (;;) {
            // errno is cleared before each readdir because a null return means both end of folder
            // and failure; only a non-zero errno afterwards tells them apart.
            errno = 0;
            const struct dirent *entry = ::readdir(dir);
            if (!entry)
                break;
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.push_back(name);
        }
        // Saved before closedir, which may change errno.
        const int readError = errno;
        ::closedir(dir);
        // A read error discards the names already read, so a folder is either listed whole or
        // reported as one error item.
        if (readError) {
            failed(folder, readError);
            return;
        }
        // Sorting QByteArray compares bytes, which gives the byte order of names; the recursion
        // inside the loop below makes the walk depth first.
        std::sort(names.begin(), names.end());
        for (const QByteArray &name : names) {
            const QByteArray path = joined(folder, name);
            struct stat st;
            // stat follows links. A link to a folder is walked, once. A dangling link fails stat,
            // falls to the file branch, and is left for the reader to refuse.
            if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
                walkOnce(path, st);
            else if (wanted(name, m_options))
                m_items.push_back({path, {}});
        }
    }

    void failed(const QByteArray &folder, int error)
    {
        // The error item carries the folder itself as its name; the message says the folder could
        // not be read and adds the system's reason.
        m_items.push_back({folder, QStringLiteral("не удалось прочитать папку ") + quoted(folder) +
                                       QStringLiteral(": ") + SystemErrorText(error)});
    }

    const FileSetOptions &m_options;
    std::vector<FileSetItem> &m_items;
    std::set<FolderId> m_walked;
};

} // namespace

std::vector<FileSetItem> CollectFileSet(const std::vector<QByteArray> &arguments,
                                        const FileSetOptions &options)
{
    std::vector<FileSetItem> items;
    Walker walker(options, items);
    for (const QByteArray &argument : arguments) {
        struct stat st;
        // A missing path fails stat and is still added with no error, so it counts as a file and
        // its read fails later. Names given here skip wanted(), so even a .bak file named
        // explicitly is read.
        if (::stat(argument.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            items.push_back({argument, {}}); // the reader says what is wrong with it
        } else if (!options.recursive) {
            items.push_back(
                {argument, quoted(argument) + QStringLiteral(" — это папка; чтобы обработать "
                                                             "файлы в ней, добавьте -r")});
        } else {
            // The same walker serves every argument, so "site" and "site/sub" given together walk
            // sub only once.
            walker.walkOnce(argument, st);
        }
    }
    return items;
}

qsizetype FileCount(const std::vector<FileSetItem> &items)
{
    // Items with an error are excluded: two files and one unreadable folder give 2.
    return std::count_if(items.begin(), items.end(),
                         [](const FileSetItem &item) { return item.error.isEmpty(); });
}

} // namespace scrivlet
