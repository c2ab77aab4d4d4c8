/*
 * Stores a changed state before notifying, so listeners read the new value.
 */
#include "Zorvik/Core/CEnable.h"

namespace Zorvik::Core {

void CEnable::Enable(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    m_enableChanged.Notify();
}

} // namespace Zorvik::Core
