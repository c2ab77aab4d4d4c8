#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/CCharStringHash.h"
#include "Zorvik/GUI/IResourcesManager.h"
#include "Zorvik/Graphics/CGraphicResourcesManager.h"
#include "Zorvik/System/CCriticalSection.h"

#include <boost/unordered_map.hpp>

namespace Zorvik::GUI {

// The process-wide cache of images, masks and cursor files. Cursors loaded from files are
// destroyed with their last holder, so a cursor that no skin holds any more leaves the
// process once the cache lets it go (clears and collects always empty the cursor cache).
class CResourcesManager : public virtual IResourcesManager {
public:
    CResourcesManager() = default;
    ~CResourcesManager() override;
    CResourcesManager(const CResourcesManager&) = delete;
    CResourcesManager& operator=(const CResourcesManager&) = delete;

    Graphics::IGraphicResourcesManager& GetGraphicResourcesManager() override { return m_graphics; }
    CCursor* GetCursor(const char* path) override;
    void Clear(bool all) override;
    void Collect() override;

private:
    void DropCursors();

    Graphics::CGraphicResourcesManager m_graphics;
    boost::unordered_map<Core::CCharString, CCursor*, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals> m_cursors;
    System::CCriticalSection m_lock;
};

// Made on first use, destroyed at process exit.
IResourcesManager& GetResourcesManager();

} // namespace Zorvik::GUI
