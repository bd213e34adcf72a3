/*
 * Names the help documents and topic numbers, and builds topic targets either as a relative path
 * with an anchor or as a full file address for a browser.
 */
#include "HelpCommandTargets.h"

#include <QUrl>

namespace scrivlet {

const QList<HelpDocument> &HelpDocuments()
{
    static const QList<HelpDocument> documents = {
        {"HDocumWhat", "Help/whatnew.txt"},
        {"HDocumFaq", "Help/faq.txt"},
        {"HDocumNotes", kAuthorNotes},
    };
    return documents;
}

const QList<int> &HelpTopics()
{
    static const QList<int> topics = {67, 69};
    return topics;
}

QString HelpTopicTarget(int topic)
{
    // Stays relative and unencoded: topic 67 gives "Help/index.html#topic67".
    return QLatin1String(kHelpIndex) + QStringLiteral("#topic") + QString::number(topic);
}

QString HelpTopicAddress(const QString &programFolder, int topic)
{
    // fromLocalFile prefixes the scheme, and FullyEncoded escapes blanks and non-ASCII letters of
    // the program folder's path.
    QUrl url = QUrl::fromLocalFile(programFolder + QLatin1String(kHelpIndex));
    url.setFragment(QStringLiteral("topic") + QString::number(topic));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace scrivlet
