// "Заменить все" without prompting in the real main window: the time from the dialog's button
// to the replaced text on the screen, downwards and upwards. Two pages: a large generated one
// with a marker on 100,000 of its lines (plain text and a regular expression with a group),
// and a short one made of nothing but matches, where an upward run once took 0.2 ms a match.
// Every run is undone before the next one.
//   bench_search [--size MB] [--matches N] [--dense CHARS] [--runs N]
#include "BenchWindow.h"
#include "PageGenerator.h"
#include "SilentPrompter.h"

#include "documents/DocumentController.h"
#include "documents/EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/SettingsStore.h"
#include "search/SearchController.h"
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
    // Set by main before each kind of run; execDialog types them into the find and replace boxes.
    QString what;
    QString with;
    bool regex = false;
    bool upwards = false;

    // Drives the dialog through its child widgets, found by object name, then clicks Replace All.
    // The dialog's own event loop never runs, so its result is whatever the button's handling left
    // in it.
    int execDialog(QDialog &d) override
    {
        d.findChild<QComboBox *>(QStringLiteral("FindHistoryBox"))->setEditText(what);
        d.findChild<QComboBox *>(QStringLiteral("ReplHistoryBox"))->setEditText(with);
        // A box is clicked only when its state differs, so the click toggles it to the wanted
        // state; click() also emits the clicked signal, which setChecked alone does not.
        for (const auto &[name, on] :
             {std::pair{"RegExBox", regex}, std::pair{"EntireOrigin", true},
              std::pair{"PromptOnReplBox", false}}) {
            auto *b = d.findChild<QAbstractButton *>(QLatin1String(name));
            if (b->isChecked() != on)
                b->click();
        }
        d.findChild<QAbstractButton *>(QLatin1String(upwards ? "BackDirection" : "FwdDirection"))
            ->click();
        d.findChild<QPushButton *>(QStringLiteral("ReplaceAllButton"))->click();
        return d.result();
    }
};

// The generated page with a marker comment at the end of `count` evenly spread lines.
QByteArray markedPage(qsizetype bytes, int count)
{
    const QByteArray page = GenerateBenchPage(bytes);
    // Lines are counted by '\n'. With 200,000 lines and count 100,000, every is 2 and a marker
    // goes on every second line.
    const qsizetype lines = page.count('\n');
    const qsizetype every = std::max<qsizetype>(1, lines / count);
    QByteArray out;
    out.reserve(page.size() + count * 8);
    qsizetype line = 0;
    int placed = 0;
    for (const char c : page) {
        // The marker goes in before '\r', so it ends the line ahead of the CR LF. Short-circuit
        // stops line counting once count markers are placed; no more are needed after that.
        if (c == '\r' && placed < count && ++line % every == 0) {
            out += "<!--m-->";
            ++placed;
        }
        out += c;
    }
    return out;
}

// A page of nothing but matches of "a(\d)": "a1 a2 ... ", about `chars` characters.
QByteArray densePage(int chars)
{
    QByteArray out;
    out.reserve(chars + 3);
    // Each step adds 3 bytes and the loop stops at the first size at or above chars: 100,000 gives
    // 33,334 matches in 100,002 bytes, within the reserve.
    for (int i = 0; out.size() < chars; ++i) {
        out += 'a';
        out += char('0' + i % 10);
        out += ' ';
    }
    return out;
}

// For an even count this picks the upper middle value; runs is at least 1, so ms is never empty
// here.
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
    // The value after the flag as a number; a missing flag or value gives the fallback, and a
    // non-number gives 0.
    auto option = [&args](const char *name, int fallback) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
    };
    const int sizeMb = option("--size", 20);
    const int count = option("--matches", 100000);
    const int denseChars = option("--dense", 100000);
    const int runs = std::max(1, option("--runs", 5));

    QTemporaryDir home;
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "SCRIVLET_HOME"})
        qputenv(var, QFile::encodeName(home.path() + QLatin1Char('/') + QLatin1String(var)));
    // Returns an empty path when opening fails or fewer bytes are written, which makes main exit
    // with 1.
    auto writePage = [&home](const char *name, const QByteArray &bytes) {
        const QString file = home.path() + QLatin1Char('/') + QLatin1String(name);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QString();
        return file;
    };
    // Both pages are written before the application and window exist.
    const QString large =
        writePage("page.html", markedPage(qsizetype(sizeMb) * 1024 * 1024, count));
    const QByteArray denseBytes = densePage(denseChars);
    const QString dense = writePage("dense.txt", denseBytes);
    if (large.isEmpty() || dense.isEmpty())
        return 1;

    QApplication app(argc, argv);
    ReplaceAllPrompter prompter;
    BenchWindow shown(prompter);
    scrivlet::MainWindow &window = *shown.window;
    auto *search = window.findChild<scrivlet::SearchController *>();
    QAction *undo = window.commands().action(QStringLiteral("EUndo"));

    struct Kind
    {
        const char *label;
        const char *what;
        const char *with;
        bool regex;
        bool upwards;
        const char *expected;
        qsizetype count;
    };
    const struct
    {
        QString file;
        const char *description;
        std::vector<Kind> kinds;
    } pages[] = {
        {large,
         "generated page",
         {{"plain text", "<!--m-->", "<!--mark-->", false, false, "<!--mark-->", count},
          {"plain text, upwards", "<!--m-->", "<!--mark-->", false, true, "<!--mark-->", count},
          {"expression", "<!--(m)-->", "<!--\\1\\1-->", true, false, "<!--mm-->", count},
          {"expression, upwards", "<!--(m)-->", "<!--\\1\\1-->", true, true, "<!--mm-->", count}}},
        {dense,
         "page of nothing but matches",
         {{"expression", "a(\\d)", "<\\1>", true, false, "<", denseBytes.count('a')},
          {"expression, upwards", "a(\\d)", "<\\1>", true, true, "<", denseBytes.count('a')}}},
    };

    bool ok = true;
    for (const auto &page : pages) {
        if (!window.documents().openDocument(page.file))
            return 1;
        scrivlet::EditorControl *editor = window.currentEntry()->memo;
        app.processEvents();
        // Kept to check that each undo restores exactly this text.
        const QByteArray before = editor->documentUtf8().toByteArray();
        std::printf("input: %s, %lld bytes, %d lines\n", page.description,
                    static_cast<long long>(before.size()), editor->lineCount());
        for (const Kind &k : page.kinds) {
            prompter.what = QString::fromUtf8(k.what);
            prompter.with = QString::fromUtf8(k.with);
            prompter.regex = k.regex;
            prompter.upwards = k.upwards;
            std::vector<double> ms;
            qsizetype replaced = 0;
            for (int r = 0; r < runs; ++r) {
                // Every run starts with an empty selection at the start of the text.
                editor->setSelectionRange(0, 0);
                QElapsedTimer t;
                t.start();
                // The time covers the click handler, a forced repaint and the events it queued, up
                // to the replaced text being painted.
                search->sReplaceClick();
                editor->repaint();
                app.processEvents();
                ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
                // Only the last run's count is kept; it is compared with k.count below.
                replaced = editor->documentUtf8().toByteArray().count(k.expected);
                // Undoing between runs gives each run the same text; if a difference remains, it
                // is reported and the exit status becomes 1.
                undo->trigger();
                app.processEvents();
                if (editor->documentUtf8() != QByteArrayView(before)) {
                    std::printf("undo did not restore the text\n");
                    ok = false;
                }
            }
            // Once false, ok stays false across later kinds and pages.
            ok = ok && replaced == k.count;
            std::printf("replace all, %s: %lld replaced, median %.1f ms (min %.1f, max %.1f) of "
                        "%d runs\n",
                        k.label, static_cast<long long>(replaced), median(ms),
                        *std::min_element(ms.begin(), ms.end()),
                        *std::max_element(ms.begin(), ms.end()), runs);
            std::fflush(stdout);
        }
        // Marks the undone text as saved, so the document counts as unmodified.
        editor->setSavePoint();
    }
    std::printf("peak memory: %ld KB\n", PeakMemoryKb());
    std::fflush(stdout);
    // 1 when any undo left the text changed or a replace count differed from the expected one.
    return ok ? 0 : 1;
}
