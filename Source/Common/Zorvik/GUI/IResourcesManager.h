#pragma once

namespace Zorvik::Graphics {
class IGraphicResourcesManager;
}

namespace Zorvik::GUI {

class CCursor;

// The images, masks and cursor files of skins, loaded once and shared.
class IResourcesManager {
public:
    virtual ~IResourcesManager() = default;
    virtual Graphics::IGraphicResourcesManager& GetGraphicResourcesManager() = 0;
    // A new holder of the cursor file's cursor, owned by the caller; null for an empty path or a
    // file that does not load.
    virtual CCursor* GetCursor(const char* path) = 0;
    virtual void Clear(bool all) = 0;
    virtual void Collect() = 0;
};

} // namespace Zorvik::GUI
