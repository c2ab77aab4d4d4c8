#include "Zorvik/DataModel/CValueDeSerializeProxy.h"

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Serialization/IReadDataHolder.h"

namespace Zorvik::DataModel {

CValueDeSerializeProxy::CValueDeSerializeProxy(Serialization::IValueDeSerialize* source,
                                           System::IThreadInvoker* targetInvoker)
    : m_source(source), m_targetInvoker(targetInvoker)
{
}

// The result is reset first, so a call that did not run never answers with an earlier one.
bool CValueDeSerializeProxy::DeSerializeValueFrom(const Serialization::IReadDataHolder& holder)
{
    m_result = false;
    using OnTarget = Core::TArgCommand<CValueDeSerializeProxy, const Serialization::IReadDataHolder*, void>;
    Core::TArgCommandWrapper<OnTarget> command(this, &CValueDeSerializeProxy::DeSerializeOnTarget, &holder);
    m_targetInvoker->InvokeSync(&command, false);
    return m_result;
}

void CValueDeSerializeProxy::DeSerializeOnTarget(const Serialization::IReadDataHolder* holder)
{
    m_result = m_source->DeSerializeValueFrom(*holder);
}

} // namespace Zorvik::DataModel
