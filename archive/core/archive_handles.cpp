/*
 * Tries the UTF-8 locales in turn, makes the first one that exists the thread's, and restores the
 * previous locale on destruction.
 */
#include "archive/core/archive_handles.h"

#include <initializer_list>

namespace korimo {

ThreadUtf8Locale::ThreadUtf8Locale()
{
    for (const char *name : { "C.UTF-8", "C.utf8", "en_US.UTF-8" }) {
        m_locale = newlocale(LC_CTYPE_MASK, name, locale_t(0));
        if (m_locale)
            break;
    }
    if (m_locale)
        m_previous = uselocale(m_locale);
}

ThreadUtf8Locale::~ThreadUtf8Locale()
{
    if (!m_locale)
        return;
    uselocale(m_previous);
    freelocale(m_locale);
}

} // namespace korimo
