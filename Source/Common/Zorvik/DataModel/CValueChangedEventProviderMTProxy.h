#pragma once

#include "Zorvik/Core/IValueChangedEventProvider.h"
#include "Zorvik/DataModel/CEventProviderMTProxy.h"

namespace Zorvik::DataModel {

// The value-changed event of an object living on another thread, mirrored on the user thread.
class CValueChangedEventProviderMTProxy : public virtual Core::IValueChangedEventProvider {
public:
    CValueChangedEventProviderMTProxy(Core::IValueChangedEventProvider* source,
                                      System::IThreadInvoker* notificationInvoker,
                                      System::IThreadInvoker* targetInvoker)
        : m_event(source->GetValueChangedEvent(), notificationInvoker, targetInvoker)
    {
    }

    Core::IEventProvider* GetValueChangedEvent() override { return &m_event; }

private:
    CEventProviderMTProxy m_event;
};

} // namespace Zorvik::DataModel
