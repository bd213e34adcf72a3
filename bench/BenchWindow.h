#pragma once

#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "shell/MainWindow.h"

#include <QCoreApplication>

#include <memory>
#include <sys/resource.h>

// The real main window for a benchmark: settings of its own, every question answered by the
// given prompter, shown at a fixed size.
struct BenchWindow
{
    scrivlet::SettingsStore store;
    std::unique_ptr<scrivlet::MainWindow> window;

    explicit BenchWindow(scrivlet::Prompter &prompter)
    {
        scrivlet::MainWindow::Options options;
        options.prompter = &prompter;
        options.postStartUp = false;
        window = std::make_unique<scrivlet::MainWindow>(store, options);
        window->resize(1280, 900);
        window->show();
        QCoreApplication::processEvents();
    }
    scrivlet::MainWindow *operator->() const { return window.get(); }
};

// The process's peak resident memory so far.
inline long PeakMemoryKb()
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
