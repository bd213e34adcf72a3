#pragma once

#include <QPixmap>

namespace scrivlet {

// The program's logo, drawn rather than shipped so it scales to any size.
QPixmap ScrivletLogo(int size);

} // namespace scrivlet
