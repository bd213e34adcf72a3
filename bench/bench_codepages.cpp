// Throughput of code page conversion and detection on Windows-1251 pages of 5 MB and 50 MB,
// as bytes (scrivlet-tools) and as editor text (the "Кодировка" menu).
//   bench_codepages [--sizes MB,MB,...]
#include "PageGenerator.h"

#include "platform/TextCodec.h"
#include "texttools/CodePageDetect.h"
#include "texttools/RusCod.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {

using scrivlet::RusCod;

constexpr double Mb = 1024.0 * 1024.0;

struct Times
{
    double first = 0; // seconds, result written into memory the process never touched before
    double best = 0;  // seconds, best of the runs after it
};

// The work returns something so it cannot be dropped.
Times measure(int runs, const std::function<qsizetype()> &work)
{
    static volatile qsizetype sink = 0;
    Times t;
    t.best = 1e30;
    for (int r = 0; r <= runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        sink = sink + work();
        const double s = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (r == 0)
            t.first = s;
        else
            t.best = std::min(t.best, s);
    }
    return t;
}

struct Row
{
    const char *name;
    std::function<qsizetype()> work;
};

} // namespace

int main(int argc, char **argv)
{
    // Keep freed blocks in the heap: otherwise every 50 MB result is fresh memory from the
    // kernel, and on a virtual machine its page faults cost more than the conversion itself.
    // The first run of each row still pays them and is shown apart.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

    std::vector<int> sizes = {5, 50};
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--sizes") == 0) {
            sizes.clear();
            for (const QByteArray &s : QByteArray(argv[i + 1]).split(','))
                sizes.push_back(s.toInt());
        }
    }

    std::vector<std::vector<double>> seconds;
    std::vector<const char *> names;
    for (int sizeMb : sizes) {
        const qsizetype size = static_cast<qsizetype>(sizeMb * Mb);
        // The generated page is UTF-8; as Windows-1251 it shrinks, so make it large enough.
        const QByteArray utf8 = GenerateBenchPage(size * 2);
        const QByteArray bytes =
            scrivlet::TextCodec::encodeCp1251(QString::fromUtf8(utf8)).left(size);
        const QByteArray koi = RusCod::convert(RusCod::Operation::WinToKoi, bytes);
        const QString text = scrivlet::TextCodec::decodeCp1251(bytes);
        const QString koiText = scrivlet::TextCodec::decodeCp1251(koi);

        const std::vector<Row> rows = {
            {"convert bytes win-koi",
             [&] { return RusCod::convert(RusCod::Operation::WinToKoi, bytes).size(); }},
            {"convert bytes win-translit",
             [&] { return RusCod::convert(RusCod::Operation::WinToTranslit, bytes).size(); }},
            {"convert editor text win-koi",
             [&] {
                 return RusCod::convert(RusCod::Operation::WinToKoi, QStringView(text)).size();
             }},
            {"convert editor text win-translit",
             [&] {
                 return RusCod::convert(RusCod::Operation::WinToTranslit, QStringView(text)).size();
             }},
            {"detect bytes (KOI8 page)", [&] { return qsizetype(scrivlet::DetectCodePage(koi)); }},
            {"detect editor text (KOI8 page)",
             [&] { return qsizetype(scrivlet::DetectCodePage(QStringView(koiText))); }},
        };
        std::printf("input: %d MB page, %lld bytes in Windows-1251 (%lld characters as editor "
                    "text), %s detected as %s\n",
                    sizeMb, static_cast<long long>(bytes.size()),
                    static_cast<long long>(text.size()), "the KOI8-R copy",
                    qPrintable(scrivlet::CodePageName(scrivlet::DetectCodePage(koi))));
        std::printf("  %-34s %24s %24s\n", "", "best run", "first run");
        std::vector<double> column;
        names.clear();
        for (const Row &row : rows) {
            const Times t = measure(sizeMb >= 50 ? 3 : 5, row.work);
            const double mb = static_cast<double>(bytes.size()) / Mb;
            column.push_back(t.best);
            names.push_back(row.name);
            std::printf("  %-34s %8.1f ms %8.0f MB/s %8.1f ms %8.0f MB/s\n", row.name, t.best * 1e3,
                        mb / t.best, t.first * 1e3, mb / t.first);
        }
        seconds.push_back(column);
    }
    if (sizes.size() >= 2) {
        std::printf("best time at %d MB / best time at %d MB (linear: %.1f)\n", sizes.back(),
                    sizes.front(), static_cast<double>(sizes.back()) / sizes.front());
        for (size_t r = 0; r < names.size(); ++r)
            std::printf("  %-34s %9.2f\n", names[r], seconds.back()[r] / seconds.front()[r]);
    }
    return 0;
}
