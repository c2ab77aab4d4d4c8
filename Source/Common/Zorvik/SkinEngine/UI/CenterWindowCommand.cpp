/*
 * Centres the window on both axes at once, then puts the old coordinate back on an axis that was
 * not asked for.
 */
#include "Zorvik/SkinEngine/UI/CenterWindowCommand.h"

#include "Zorvik/GUI/CenterWindow.h"
#include "Zorvik/GUI/IWindow.h"

namespace Zorvik::AppEngine {

bool CenterWindowCommand::Execute()
{
    const Core::C2DPoint kept = m_window.GetPosition();
    if (!m_horizontally && !m_vertically)
        return true;
    GUI::CenterWindow(m_window);
    Core::C2DPoint position = m_window.GetPosition();
    // With horizontal centring only, a window moved from (40, 60) to (300, 200) ends at (300, 60).
    if (!m_horizontally)
        position.x = kept.x;
    if (!m_vertically)
        position.y = kept.y;
    m_window.SetPosition(position);
    return true;
}

} // namespace Zorvik::AppEngine
