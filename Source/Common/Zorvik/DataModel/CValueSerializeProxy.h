#pragma once

#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/System/IThreadInvoker.h"

namespace Zorvik::DataModel {

// Lets a value living on another thread be written through its own IValueSerialize: each
// call runs the source's operation on the source's thread (through the target invoker) and
// waits for its answer. One call at a time; false when the call could not run there.
class CValueSerializeProxy : public virtual Serialization::IValueSerialize {
public:
    CValueSerializeProxy(Serialization::IValueSerialize* source, System::IThreadInvoker* targetInvoker);
    CValueSerializeProxy(const CValueSerializeProxy&) = delete;
    CValueSerializeProxy& operator=(const CValueSerializeProxy&) = delete;
    ~CValueSerializeProxy() override = default;

    bool SerializeValueTo(Serialization::IWriteDataHolder& holder) override;

private:
    void SerializeOnTarget(Serialization::IWriteDataHolder* holder);

    Serialization::IValueSerialize* m_source;
    System::IThreadInvoker* m_targetInvoker;
    bool m_result = false;
};

} // namespace Zorvik::DataModel
