/*
 * Brings up a real MainWindow over a TestEnvironment, with the ScriptedPrompter passed in the
 * options so that questions and dialogs go to the script. The accessors reach into the live
 * window. Members are built in declaration order (env, prompter, store, window) and destroyed in
 * reverse, so the window goes before the store it was built on and the temporary folder goes last.
 */
#pragma once

#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include "documents/DocumentController.h"
#include "documents/DocumentTabs.h"
#include "documents/EditorEntry.h"
#include "platform/CommandRegistry.h"
#include "platform/EditorControl.h"
#include "platform/SettingsStore.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <memory>

// A real main window in a fresh environment, answering its questions from a script.
struct WindowFixture
{
    TestEnvironment env;
    ScriptedPrompter prompter;
    std::unique_ptr<scrivlet::SettingsStore> store;
    std::unique_ptr<scrivlet::MainWindow> window;

    explicit WindowFixture(bool startUp = false, QStringList arguments = {})
    {
        open(startUp, arguments);
    }

    void open(bool startUp = false, QStringList arguments = {})
    {
        // open can be called again after a successful close() to start another session in the same
        // environment; each call makes a fresh store.
        store = std::make_unique<scrivlet::SettingsStore>();
        scrivlet::MainWindow::Options options;
        options.prompter = &prompter;
        options.arguments = arguments;
        options.postStartUp = startUp;
        window = std::make_unique<scrivlet::MainWindow>(*store, options);
        window->resize(1000, 700);
        window->show();
        // Lets the show and first layout events run before the test acts.
        QCoreApplication::processEvents();
    }

    // Closes the window as the user would; true when it really closed.
    bool close()
    {
        const bool closed = window->close();
        if (closed) {
            window.reset();
            store.reset();
        }
        return closed;
    }

    scrivlet::MainWindow &w() { return *window; }
    scrivlet::DocumentTabs &tabs() { return window->tabs(); }
    scrivlet::DocumentController &docs() { return window->documents(); }
    scrivlet::EditorEntry *current() { return window->currentEntry(); }
    QAction *command(const char *id) { return window->commands().action(QLatin1String(id)); }
    QStringList captions()
    {
        QStringList out;
        for (int i = 0; i < tabs().count(); ++i)
            out << tabs().tabBar()->tabText(i);
        return out;
    }
    void type(const QString &text)
    {
        // Text goes straight into the editor's replaceSelection, not through key events.
        current()->memo->replaceSelection(text);
        QCoreApplication::processEvents();
    }
};
