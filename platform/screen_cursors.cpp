/*
 * Keeps numbered cursors in one function-local map for the program's life. Registering a number
 * again replaces its cursor, and asking for an unknown number gives the arrow.
 */
#include "platform/screen_cursors.h"

#include <map>

namespace korimo {

namespace {

std::map<int, QCursor> &cursorTable()
{
    static std::map<int, QCursor> table;
    return table;
}

} // namespace

void registerScreenCursor(int number, const QCursor &cursor)
{
    cursorTable()[number] = cursor;
}

QCursor screenCursor(int number)
{
    const auto it = cursorTable().find(number);
    return it != cursorTable().end() ? it->second : QCursor(Qt::ArrowCursor);
}

bool isScreenCursorRegistered(int number)
{
    return cursorTable().count(number) != 0;
}

} // namespace korimo
