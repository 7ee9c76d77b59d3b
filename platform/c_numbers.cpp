#include "platform/c_numbers.h"

namespace platform {

ScopedCNumbers::ScopedCNumbers()
{
    // A copy of what the thread uses now (its own locale or the process's),
    // with only the numbers changed: text encoding and the rest stay.
    const locale_t current = uselocale(locale_t(0));
    const locale_t copy = duplocale(current);
    if (copy == locale_t(0))
        return;
    m_locale = newlocale(LC_NUMERIC_MASK, "C", copy);
    if (m_locale == locale_t(0)) {
        freelocale(copy);
        return;
    }
    m_previous = uselocale(m_locale);
}

ScopedCNumbers::~ScopedCNumbers()
{
    if (m_locale == locale_t(0))
        return;
    uselocale(m_previous);
    freelocale(m_locale);
}

} // namespace platform
