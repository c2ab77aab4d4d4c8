/*
 * Notifies once per change of state, setting the flag first so listeners already see the new
 * state.
 */
#include "Zorvik/Core/CCapture.h"

namespace Zorvik::Core {

void CCapture::BeginCapture()
{
    if (m_captured)
        return;
    m_captured = true;
    m_beginCapture.Notify();
}

void CCapture::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_endCapture.Notify();
}

} // namespace Zorvik::Core
