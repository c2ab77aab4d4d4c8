#pragma once

#include "Zorvik/SkinEngine/CPreProAppModel.h"
#include "Zorvik/SkinEngine/UI/IAppGuiConnect.h"

namespace Zorvik::AppEngine {

// The pre-parse's connection of a custom widget: every id it asks for is recorded as used, so
// the main pass keeps those objects; nothing is found. Made on the stack for one connect.
class CPreProGuiConnect : public CPreProAppModel, public IAppGuiConnect {
public:
    CPreProGuiConnect(ISkinModelExposure& used, ISkinModel& model, IAppGuiNotifier* notifier)
        : CPreProAppModel(used, model), m_notifier(notifier)
    {
    }

    IAppGuiNotifier* GetGuiNotifier() override { return m_notifier; }

private:
    IAppGuiNotifier* m_notifier;
};

} // namespace Zorvik::AppEngine
