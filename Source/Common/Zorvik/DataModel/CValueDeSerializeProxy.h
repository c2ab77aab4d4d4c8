#pragma once

#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/System/IThreadInvoker.h"

namespace Zorvik::DataModel {

// Lets a value living on another thread be read through its own IValueDeSerialize: each
// call runs the source's operation on the source's thread (through the target invoker) and
// waits for its answer. One call at a time; false when the call could not run there.
class CValueDeSerializeProxy : public virtual Serialization::IValueDeSerialize {
public:
    CValueDeSerializeProxy(Serialization::IValueDeSerialize* source, System::IThreadInvoker* targetInvoker);
    CValueDeSerializeProxy(const CValueDeSerializeProxy&) = delete;
    CValueDeSerializeProxy& operator=(const CValueDeSerializeProxy&) = delete;
    ~CValueDeSerializeProxy() override = default;

    bool DeSerializeValueFrom(const Serialization::IReadDataHolder& holder) override;

private:
    void DeSerializeOnTarget(const Serialization::IReadDataHolder* holder);

    Serialization::IValueDeSerialize* m_source;
    System::IThreadInvoker* m_targetInvoker;
    bool m_result = false;
};

} // namespace Zorvik::DataModel
