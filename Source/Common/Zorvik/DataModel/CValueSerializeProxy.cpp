#include "Zorvik/DataModel/CValueSerializeProxy.h"

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Serialization/IWriteDataHolder.h"

namespace Zorvik::DataModel {

CValueSerializeProxy::CValueSerializeProxy(Serialization::IValueSerialize* source,
                                           System::IThreadInvoker* targetInvoker)
    : m_source(source), m_targetInvoker(targetInvoker)
{
}

// The result is reset first, so a call that did not run never answers with an earlier one.
bool CValueSerializeProxy::SerializeValueTo(Serialization::IWriteDataHolder& holder)
{
    m_result = false;
    using OnTarget = Core::TArgCommand<CValueSerializeProxy, Serialization::IWriteDataHolder*, void>;
    Core::TArgCommandWrapper<OnTarget> command(this, &CValueSerializeProxy::SerializeOnTarget, &holder);
    m_targetInvoker->InvokeSync(&command, false);
    return m_result;
}

void CValueSerializeProxy::SerializeOnTarget(Serialization::IWriteDataHolder* holder)
{
    m_result = m_source->SerializeValueTo(*holder);
}

} // namespace Zorvik::DataModel
