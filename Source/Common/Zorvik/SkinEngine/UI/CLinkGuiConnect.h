#pragma once

#include "Zorvik/SkinEngine/CLinkAppModel.h"
#include "Zorvik/SkinEngine/UI/IAppGuiConnect.h"

namespace Zorvik::AppEngine {

// The link pass's connection of a custom widget: ids resolve to the model's objects, and the
// notifier is the widget's host. Made on the stack for one connect.
class CLinkGuiConnect : public CLinkAppModel, public IAppGuiConnect {
public:
    CLinkGuiConnect(const IConstAppObjectsDictionary& objects, ISkinModel& model, IAppGuiNotifier* notifier)
        : CLinkAppModel(objects, model), m_notifier(notifier)
    {
    }

    IAppGuiNotifier* GetGuiNotifier() override { return m_notifier; }

private:
    IAppGuiNotifier* m_notifier;
};

} // namespace Zorvik::AppEngine
