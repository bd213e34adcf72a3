#pragma once

#include <QWidget>

namespace scrivlet {

// Shown while the main window is being made, when "ShowLogo" is on.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    SplashScreen();
};

} // namespace scrivlet
