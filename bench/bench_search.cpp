// "Заменить все" without prompting in a large page in the real main window: the time from the
// dialog's button to the replaced text on the screen, for a plain search text and for a
// regular expression with a group, each matching 100,000 times. Every run is undone before
// the next one.
//   bench_search [--size MB] [--matches N] [--runs N]
#include "BenchWindow.h"
#include "PageGenerator.h"
#include "SilentPrompter.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/EditorControl.h"
#include "platform/SettingsStore.h"
#include "search/SearchController.h"
#include "shell/CommandRegistry.h"
#include "shell/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Plays the replace dialog: the texts, the whole text as the area, "Заменить все".
class ReplaceAllPrompter : public SilentPrompter
{
public:
    QString what;
    QString with;
    bool regex = false;

    int execDialog(QDialog &d) override
    {
        d.findChild<QComboBox *>(QStringLiteral("FindHistoryBox"))->setEditText(what);
        d.findChild<QComboBox *>(QStringLiteral("ReplHistoryBox"))->setEditText(with);
        for (const auto &[name, on] :
             {std::pair{"RegExBox", regex}, std::pair{"EntireOrigin", true},
              std::pair{"PromptOnReplBox", false}}) {
            auto *b = d.findChild<QAbstractButton *>(QLatin1String(name));
            if (b->isChecked() != on)
                b->click();
        }
        d.findChild<QPushButton *>(QStringLiteral("ReplaceAllButton"))->click();
        return d.result();
    }
};

// The generated page with a marker comment at the end of `count` evenly spread lines.
QByteArray markedPage(qsizetype bytes, int count)
{
    const QByteArray page = GenerateBenchPage(bytes);
    const qsizetype lines = page.count('\n');
    const qsizetype every = std::max<qsizetype>(1, lines / count);
    QByteArray out;
    out.reserve(page.size() + count * 8);
    qsizetype line = 0;
    int placed = 0;
    for (const char c : page) {
        if (c == '\r' && placed < count && ++line % every == 0) {
            out += "<!--m-->";
            ++placed;
        }
        out += c;
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    auto option = [&args](const char *name, int fallback) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
    };
    const int sizeMb = option("--size", 20);
    const int count = option("--matches", 100000);
    const int runs = std::max(1, option("--runs", 5));

    QTemporaryDir home;
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "SCRIVLET_HOME"})
        qputenv(var, QFile::encodeName(home.path() + QLatin1Char('/') + QLatin1String(var)));
    const QString file = home.path() + QStringLiteral("/page.html");
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(markedPage(qsizetype(sizeMb) * 1024 * 1024, count));
    }

    QApplication app(argc, argv);
    ReplaceAllPrompter prompter;
    BenchWindow shown(prompter);
    scrivlet::MainWindow &window = *shown.window;
    if (!window.documents().openDocument(file))
        return 1;
    scrivlet::EditorControl *editor = window.currentEntry()->memo;
    app.processEvents();
    const QByteArray before = editor->documentUtf8().toByteArray();
    auto *search = window.findChild<scrivlet::SearchController *>();
    QAction *undo = window.commands().action(QStringLiteral("EUndo"));

    std::printf("input: generated page, %lld bytes, %d lines, %d marked lines\n",
                static_cast<long long>(before.size()), editor->lineCount(), count);
    bool ok = true;
    const struct
    {
        const char *label;
        const char *what;
        const char *with;
        bool regex;
        const char *expected;
    } kinds[] = {{"plain text", "<!--m-->", "<!--mark-->", false, "<!--mark-->"},
                 {"expression", "<!--(m)-->", "<!--\\1\\1-->", true, "<!--mm-->"}};
    for (const auto &k : kinds) {
        prompter.what = QString::fromUtf8(k.what);
        prompter.with = QString::fromUtf8(k.with);
        prompter.regex = k.regex;
        std::vector<double> ms;
        qsizetype replaced = 0;
        for (int r = 0; r < runs; ++r) {
            editor->setSelectionRange(0, 0);
            QElapsedTimer t;
            t.start();
            search->sReplaceClick();
            editor->repaint();
            app.processEvents();
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            replaced = editor->documentUtf8().toByteArray().count(k.expected);
            undo->trigger();
            app.processEvents();
            if (editor->documentUtf8() != QByteArrayView(before)) {
                std::printf("undo did not restore the text\n");
                ok = false;
            }
        }
        ok = ok && replaced == count;
        std::printf("replace all, %s: %lld replaced, median %.1f ms (min %.1f, max %.1f) of %d "
                    "runs\n",
                    k.label, static_cast<long long>(replaced), median(ms),
                    *std::min_element(ms.begin(), ms.end()),
                    *std::max_element(ms.begin(), ms.end()), runs);
    }
    std::printf("peak memory: %ld KB\n", PeakMemoryKb());
    editor->setSavePoint();
    std::fflush(stdout);
    return ok ? 0 : 1;
}
