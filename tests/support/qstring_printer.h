// Failed expectations show a QString as its text. Included first in every window test, so that every use
// of the printer sees it.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
