// Throughput of code page conversion and detection on Windows-1251 pages of 5 MB and 50 MB,
// as bytes (scrivlet-tools) and as editor text (the "Кодировка" menu). Each is timed three
// ways: the first run (its result in memory never touched before), the best later run, and the
// best run after the processor's caches were emptied; the summary says whether growth beyond
// linear from the small to the large size is first-touch memory, caches, or the work itself.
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
    double first = 0;   // seconds, result written into memory the process never touched before
    double best = 0;    // seconds, best of the runs after it (memory touched, caches warm)
    double evicted = 0; // seconds, best of runs each after the processor's caches were emptied
};

// Reading and writing a buffer far larger than any cache leaves none of the input there.
void emptyCaches()
{
    static std::vector<char> big(512 * 1024 * 1024, 1);
    static volatile char sink = 0;
    char x = 0;
    for (size_t i = 0; i < big.size(); i += 64) {
        big[i] = static_cast<char>(big[i] + 1);
        x = static_cast<char>(x ^ big[i]);
    }
    sink = static_cast<char>(sink + x);
}

// The work returns something so it cannot be dropped.
Times measure(int runs, const std::function<qsizetype()> &work)
{
    static volatile qsizetype sink = 0;
    Times t;
    t.best = 1e30;
    t.evicted = 1e30;
    for (int r = 0; r <= 2 * runs; ++r) {
        const bool evict = r > runs;
        if (evict)
            emptyCaches();
        QElapsedTimer timer;
        timer.start();
        sink = sink + work();
        const double s = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (r == 0)
            t.first = s;
        else if (!evict)
            t.best = std::min(t.best, s);
        else
            t.evicted = std::min(t.evicted, s);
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

    std::vector<std::vector<Times>> seconds;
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
        std::printf("  %-34s %24s %24s %24s\n", "", "best run", "first run", "caches emptied");
        std::vector<Times> column;
        names.clear();
        for (const Row &row : rows) {
            const Times t = measure(sizeMb >= 50 ? 3 : 5, row.work);
            const double mb = static_cast<double>(bytes.size()) / Mb;
            column.push_back(t);
            names.push_back(row.name);
            std::printf("  %-34s %8.1f ms %8.0f MB/s %8.1f ms %8.0f MB/s %8.1f ms %8.0f MB/s\n",
                        row.name, t.best * 1e3, mb / t.best, t.first * 1e3, mb / t.first,
                        t.evicted * 1e3, mb / t.evicted);
        }
        seconds.push_back(column);
    }
    if (sizes.size() >= 2) {
        const double linear = static_cast<double>(sizes.back()) / sizes.front();
        // Within a third of linear counts as linear: timer and machine noise at the small size.
        const double fits = 1.33 * linear;
        std::printf("time at %d MB / time at %d MB (linear: %.1f), and where growth beyond "
                    "linear comes from\n",
                    sizes.back(), sizes.front(), linear);
        std::printf("  %-34s %9s %9s %9s  %s\n", "", "best", "first", "emptied", "verdict");
        for (size_t r = 0; r < names.size(); ++r) {
            const Times &small = seconds.front()[r];
            const Times &large = seconds.back()[r];
            const double best = large.best / small.best;
            const double first = large.first / small.first;
            const double emptied = large.evicted / small.evicted;
            QByteArray verdict;
            if (best <= fits)
                verdict = "linear";
            else if (emptied <= fits)
                verdict = "caches: the small input stays in them between runs, the large one does "
                          "not; with the caches emptied the work is linear";
            else
                verdict = "the work grows faster than the input, caches emptied or not";
            // A first run well above the later ones paid for memory it touched first.
            const double touch = large.first / large.best;
            if (touch >= 2)
                verdict += "; the first run pays first-touch memory (" +
                           QByteArray::number(touch, 'f', 1) + "x a run into touched memory)";
            std::printf("  %-34s %9.2f %9.2f %9.2f  %s\n", names[r], best, first, emptied,
                        verdict.constData());
        }
    }
    return 0;
}
