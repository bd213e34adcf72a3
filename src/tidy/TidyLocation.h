#pragma once

#include <QString>

namespace scrivlet {

// The checker program: "tidy" in the program folder when it is there and may be run, else the
// one on PATH; empty when there is none.
QString FindTidy(const QString &programFolder);

} // namespace scrivlet
