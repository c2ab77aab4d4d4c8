#pragma once

#include "Zorvik/Core/IEnable.h"

namespace Zorvik::AppEngine {
class ISkinModel;
}

namespace Zorvik::Core {
class IEventProvider;
}

namespace Zorvik::Audio::Plugin {

// The data models of one plug-in instance that work without the editor: its own model, the
// model shared by every instance of the process and the global model whose state persists
// between runs. Enabling reaches the instance's own model.
class IAudioPluginModel : public virtual Core::IEnable {
public:
    virtual const AppEngine::ISkinModel* GetModel() const = 0;
    virtual AppEngine::ISkinModel* GetModel() = 0;
    virtual const AppEngine::ISkinModel* GetSharedModel() const = 0;
    virtual AppEngine::ISkinModel* GetSharedModel() = 0;
    virtual const AppEngine::ISkinModel* GetGlobalModel() const = 0;
    virtual AppEngine::ISkinModel* GetGlobalModel() = 0;
    // Notified when the instance's or the shared model's state, or a published plug-in value,
    // changes.
    virtual Core::IEventProvider& GetModelChangedEvent() = 0;
    ~IAudioPluginModel() override = default;
};

} // namespace Zorvik::Audio::Plugin
