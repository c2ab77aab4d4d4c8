#pragma once

#include "Zorvik/DataModel/CValueDeSerializeProxy.h"
#include "Zorvik/DataModel/CValueSerializeProxy.h"

namespace Zorvik::DataModel {

// Both directions of a value living on another thread, each part carrying one of them.
class CValueSerializableProxy : public virtual Serialization::IValueSerializable,
                                public CValueDeSerializeProxy,
                                public CValueSerializeProxy {
public:
    CValueSerializableProxy(Serialization::IValueSerializable* source, System::IThreadInvoker* targetInvoker)
        : CValueDeSerializeProxy(source, targetInvoker), CValueSerializeProxy(source, targetInvoker)
    {
    }
};

} // namespace Zorvik::DataModel
