#pragma once

#include "Zorvik/GUI/IResourcesManager.h"
#include "Zorvik/Graphics/CGraphicResourcesManagerProxy.h"

#include <memory>

namespace Zorvik::GUI {

// One skin window's cache in front of another resources manager (usually the process-wide
// one): images and masks are cached here as shares of the target's entries; cursors come from
// the target. Clearing here lets the target drop what no other skin holds.
class CResourcesManagerProxy : public virtual IResourcesManager {
public:
    explicit CResourcesManagerProxy(IResourcesManager& target);
    ~CResourcesManagerProxy() override;
    CResourcesManagerProxy(const CResourcesManagerProxy&) = delete;
    CResourcesManagerProxy& operator=(const CResourcesManagerProxy&) = delete;

    Graphics::IGraphicResourcesManager& GetGraphicResourcesManager() override { return *m_graphics; }
    CCursor* GetCursor(const char* path) override { return m_target.GetCursor(path); }
    void Clear(bool all) override;
    void Collect() override;

private:
    IResourcesManager& m_target;
    std::unique_ptr<Graphics::CGraphicResourcesManagerProxy> m_graphics;
};

} // namespace Zorvik::GUI
