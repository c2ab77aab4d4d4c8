#pragma once

#include "Platform/Win32/Types.h"
#include "Zorvik/Graphics/IConst2DSize.h"

namespace Zorvik::Audio::Plugin {

// The framework's own face of a plug-in editor, shown by whoever hosts the plug-in.
class IPluginEditor : public virtual Graphics::IConst2DSize {
public:
    // Answers whether the editor's window is now in the parent.
    virtual bool Open(Platform::HWND parent) = 0;
    virtual void Close() = 0;
    virtual bool SetZoom(double factor) = 0;
    virtual void Idle() = 0;
    ~IPluginEditor() override = default;
};

} // namespace Zorvik::Audio::Plugin
