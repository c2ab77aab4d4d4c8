#pragma once

#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

namespace Zorvik::DataModel::Objects {

// Offered by custom property values whose content can go bad while they are held, on any thread
// (a hosted plug-in failing in a block or in its editor): whoever keeps such values asks them, off
// the audio thread, and keeps the value one makes in its own place.
class IRenewablePropertyValue {
public:
    static constexpr const char* InterfaceGUID = "{020ACB50-B8CF-4ADF-85E2-B4D6EE47D5BB}";
    // A new value to keep in place of this one, owned by the caller; null while this one holds.
    virtual IDynamicPropertyValue* MakeRenewedValue() const = 0;
    // Whether it holds anything that may still go bad (a running plug-in): worth asking again.
    virtual bool MayGoBad() const = 0;
    virtual ~IRenewablePropertyValue() = default;
};

// The value's side that can go bad; null for a value that cannot, or none.
inline const IRenewablePropertyValue* FindRenewable(const IDynamicPropertyValue* value)
{
    return value != nullptr
        ? static_cast<const IRenewablePropertyValue*>(value->GetInterface(IRenewablePropertyValue::InterfaceGUID))
        : nullptr;
}

} // namespace Zorvik::DataModel::Objects
