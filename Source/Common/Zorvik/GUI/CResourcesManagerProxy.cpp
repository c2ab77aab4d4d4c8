/*
 * Empties one window's own graphics cache first and its target second, because shares still held
 * here would keep the target's entries in use.
 */
#include "Zorvik/GUI/CResourcesManagerProxy.h"

namespace Zorvik::GUI {

CResourcesManagerProxy::CResourcesManagerProxy(IResourcesManager& target)
    : m_target(target), m_graphics(std::make_unique<Graphics::CGraphicResourcesManagerProxy>(target.GetGraphicResourcesManager()))
{
}

CResourcesManagerProxy::~CResourcesManagerProxy()
{
    m_graphics->Clear(true);
    m_target.Clear(false);
    m_graphics.reset();
}

void CResourcesManagerProxy::Clear(bool all)
{
    m_graphics->Clear(all);
    // The target gets false even when all is true here.
    m_target.Clear(false);
}

void CResourcesManagerProxy::Collect()
{
    m_graphics->Collect();
    m_target.Clear(false);
}

} // namespace Zorvik::GUI
