/*
 * Carries a filter's own state to the editor's property and back. Refresh writes the state into
 * the held value and announces the change; StoreValue lets the state read a new value before the
 * base class keeps it. Both reach the document through the value's interface GUIDs and skip the
 * transfer when filter, state or stream is missing.
 */
#include "Zorvik/Audio/Plugin/CDSPStateProperty.h"

#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/Plugin/CDSPStatePropertyValue.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Audio::Plugin {

CDSPStateProperty::CDSPStateProperty(DSP::IFilter* filter, Core::ILock* dspStateLock)
    : m_filter(filter), m_dspStateLock(dspStateLock)
{
    // Gives the property a value of the right type from the start, so that a later Refresh finds a
    // write stream in it.
    const CDSPStatePropertyValue empty;
    SetValue(empty);
}

void CDSPStateProperty::Refresh()
{
    {
        const Core::CAutoLock guard(m_dspStateLock);
        if (Serialization::ISerializable* state = m_filter != nullptr ? m_filter->GetDSPState() : nullptr) {
            // The value is this property's own copy: nobody else sees it change.
            auto& value = const_cast<DataModel::Objects::IDynamicPropertyValue&>(GetValue());
            if (auto* stream = static_cast<Serialization::IWriteDataStream*>(value.GetInterface(CDSPStatePropertyValue::WriteStreamGUID)))
                state->SerializeTo(*stream);
        }
    }
    // Raised after the guard above is gone, so listeners do not run inside this hold of the lock.
    if (auto* notify = dynamic_cast<Core::INotify*>(GetValueChangedEvent()))
        notify->Notify();
}

void CDSPStateProperty::StoreValue(const DataModel::Objects::IDynamicPropertyValue& value)
{
    {
        const Core::CAutoLock guard(m_dspStateLock);
        if (Serialization::ISerializable* state = m_filter != nullptr ? m_filter->GetDSPState() : nullptr) {
            if (const auto* stream = static_cast<const Serialization::IReadDataStream*>(value.GetInterface(CDSPStatePropertyValue::ReadStreamGUID)))
                state->DeSerializeFrom(*stream);
        }
    }
    CCaptureCustomProperty::StoreValue(value);
}

} // namespace Zorvik::Audio::Plugin
