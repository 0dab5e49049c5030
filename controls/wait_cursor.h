// Shows the hourglass while a load or save runs and restores the previous cursor on
// every way out, failures included.
#pragma once

#include <QApplication>

namespace korimo {

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace korimo
