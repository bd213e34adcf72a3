/*
 * Builds the window caption from up to three parts: the preview page, the edited document and the
 * program name. Each part appears only when its visibility setting is on and, for page and
 * document, when that source exists. The type settings choose how a path is written, and FFBrowser
 * and PNFirst choose the order of the parts, which are joined by " - ".
 */
#include "TitleComposer.h"

#include "AppSettings.h"
#include "CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace scrivlet {

namespace {

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

QString ComposeTitle(const SettingsModel &s, const TitleState &state, const QString &shortVersion)
{
    QString title;
    // An address that is no local file stands for itself wherever a file name would go.
    const bool localPage = state.hasPage && (state.pageLocation.startsWith(QLatin1String("file:"),
                                                                           Qt::CaseInsensitive) ||
                                             state.pageLocation.startsWith(QLatin1Char('/')));
    const QString pageFile =
        localPage ? QFileInfo(LocalPathFromFileUrl(state.pageLocation)).absoluteFilePath()
                  : state.pageLocation;
    if (s.value(setting::BFVisible) && state.hasPage) {
        QString part;
        switch (s.value(setting::BFType)) {
        case 0:
            part = state.pageTitle;
            break;
        case 1:
            part = state.pageLocation;
            break;
        case 2:
            part = pageFile;
            break;
        case 3:
            // When there is a document, the page is written relative to the document's folder:
            // page /w/site/a.html with document /w/site/b.htm gives a.html. Without a document
            // only the file name is used.
            part = !localPage ? pageFile
                   : state.hasDocument
                       ? QDir(folderOf(state.documentFileName)).relativeFilePath(pageFile)
                       : QFileInfo(pageFile).fileName();
            break;
        default:
            part = localPage ? QFileInfo(pageFile).fileName() : pageFile;
            break;
        }
        title = QLatin1Char('[') + part + QLatin1Char(']');
    }
    if (s.value(setting::EFVisible) && state.hasDocument) {
        QString part;
        switch (s.value(setting::EFType)) {
        case 0:
            part = state.documentFileName;
            break;
        case 1:
            // The document is written relative to the page's folder, the reverse of page type 3.
            // This applies only when the page is local.
            part = localPage ? QDir(folderOf(pageFile)).relativeFilePath(state.documentFileName)
                             : state.documentFileName;
            break;
        default:
            part = QFileInfo(state.documentFileName).fileName();
            break;
        }
        const QString bracketed = QLatin1Char('[') + part + QLatin1Char(']');
        // With FFBrowser on the page part comes first, as in [a.html] - [b.htm]; with it off the
        // document comes first.
        if (title.isEmpty())
            title = bracketed;
        else if (s.value(setting::FFBrowser))
            title += QStringLiteral(" - ") + bracketed;
        else
            title = bracketed + QStringLiteral(" - ") + title;
    }
    if (s.value(setting::PNVisible)) {
        QString name = QStringLiteral("Scrivlet");
        if (s.value(setting::PNIncludeVersion))
            name += QStringLiteral(" v") + shortVersion;
        if (title.isEmpty())
            title = name;
        else if (s.value(setting::PNFirst))
            title = name + QStringLiteral(" - ") + title;
        else
            title += QStringLiteral(" - ") + name;
    }
    // With every part hidden or absent the caption still falls back to the bare program name.
    if (title.isEmpty())
        title = QStringLiteral("Scrivlet");
    return title;
}

} // namespace scrivlet
