// Throughput of the whole-document text tools on generated pages of 5 MB and 50 MB; a linear
// routine shows about the same MB/s at both sizes.
//   bench_routines [SIZE_MB...]
// Figures are the best of three runs after a warm-up run. Freed memory is kept in the heap for
// reuse, whatever its size, so that the figures mean the same at every size: by default the C
// library hands blocks above 32 MB straight back to the system, and every run on a 50 MB page
// would pay for fresh pages again while one on a 5 MB page would not.
#include "PageGenerator.h"

#include "platform/TextCodec.h"
#include "texttools/Extraction.h"
#include "texttools/StringRoutines.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

double bestSeconds(const std::function<qsizetype()> &work, qsizetype *result)
{
    *result = work();
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        *result = work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

// A mailing list's worth of text: an address every few words, some with several "@".
QString addressList(qsizetype characters)
{
    QString out;
    out.reserve(characters + 64);
    for (int i = 0; out.size() < characters; ++i) {
        out +=
            QStringLiteral("Пишите: user") + QString::number(i) +
            (i % 7 == 0 ? QStringLiteral("@relay@mail.example.ru") : QStringLiteral("@site.ru")) +
            QStringLiteral(", копия a_") + QString::number(i % 100) +
            QStringLiteral("@host-2.org.\n");
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (const QString &arg : app.arguments().mid(1))
        sizes << arg.toInt();
    if (sizes.isEmpty())
        sizes = {5, 50};

    for (const int mb : sizes) {
        const QByteArray bytes = GenerateBenchPage(qsizetype(mb) * 1024 * 1024);
        const QString text = scrivlet::TextCodec::decode(bytes).text;
        const double inputMb = double(bytes.size()) / (1024.0 * 1024.0);
        std::printf("input: %.1f MB (%lld bytes, %lld characters)\n", inputMb,
                    static_cast<long long>(bytes.size()), static_cast<long long>(text.size()));
        const QString addresses = addressList(text.size());
        const double addressesMb = double(addresses.toUtf8().size()) / (1024.0 * 1024.0);
        std::printf("address list: %.1f MB (%lld characters)\n", addressesMb,
                    static_cast<long long>(addresses.size()));
        const struct
        {
            const char *name;
            double inputMb;
            std::function<qsizetype()> work;
        } routines[] = {
            {"StripTags", inputMb, [&] { return scrivlet::StripTags(text).size(); }},
            {"ExtractLinks", inputMb, [&] { return scrivlet::ExtractLinks(text).size(); }},
            {"ExtractEmailAddresses", inputMb,
             [&] { return scrivlet::ExtractEmailAddresses(text).size(); }},
            {"  on the address list", addressesMb,
             [&] { return scrivlet::ExtractEmailAddresses(addresses).size(); }},
        };
        for (const auto &[name, inputMb, work] : routines) {
            qsizetype result = 0;
            const double seconds = bestSeconds(work, &result);
            std::printf("  %-22s %8.3f s %8.1f MB/s  (result size %lld)\n", name, seconds,
                        inputMb / seconds, static_cast<long long>(result));
        }
    }
    return 0;
}
