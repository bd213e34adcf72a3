#pragma once

#include <QString>

namespace scrivlet {

class SettingsModel;

// What the window title is made of at one moment.
struct TitleState
{
    bool hasPage = false;
    QString pageTitle;    // as last reported by the preview
    QString pageLocation; // the preview's address
    bool hasDocument = false;
    QString documentFileName;
};

// The window caption by the title settings ("PNVisible", "BFType", "PNFirst", ...).
QString ComposeTitle(const SettingsModel &settings, const TitleState &state,
                     const QString &shortVersion);

} // namespace scrivlet
