#pragma once

#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/ICustomAppModel.h"

#include <functional>

namespace Zorvik::AppEngine {
class ICustomWidgetFactory;
}

namespace Zorvik::Audio::Plugin {

// The skin editor as a product sees it: the plug-in's editor object that also takes action
// types, defines and skin elements of the product's own for every skin it loads.
class ICustomPluginGUI : public virtual IPluginGUI, public virtual AppEngine::ICustomAppModel {
public:
    // What makes the skin fail before it loads (the product's DSP script that did not build),
    // empty for nothing; asked at every skin load, so that a failed load tells it first.
    using SkinFailureCause = std::function<Core::CCharString()>;

    // Kept for the next skin load; a refused owned factory is deleted.
    virtual bool AddCustomWidgetFactory(const char* name, AppEngine::ICustomWidgetFactory* factory, bool owned) = 0;
    virtual void SetSkinFailureCause(SkinFailureCause cause) = 0;
    ~ICustomPluginGUI() override = default;
};

} // namespace Zorvik::Audio::Plugin
