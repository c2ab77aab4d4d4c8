#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/DataModel/TIConstCaptureValue.h"

namespace Zorvik::DataModel {

// A capture value with its description, seen through the description's read-only interface I.
template <class V, class I>
class TIConstCaptureObject : public virtual TIConstCaptureValue<V> {
public:
    virtual const I& GetInfo() const = 0;
    virtual I& GetInfo() = 0;
};

template <class V, class I>
class TICaptureObject : public virtual TIConstCaptureObject<V, I>, public virtual TICaptureValue<V> {
};

// Objects that compute or forward a value and present themselves as capture objects.
template <class V, class I>
class TIConstCaptureObjectWrapper : public virtual TIConstCaptureObject<V, I>, public virtual Core::IDisconnect {
};

template <class V, class I>
class TICaptureObjectWrapper : public virtual TICaptureObject<V, I>, public virtual TIConstCaptureObjectWrapper<V, I> {
};

} // namespace Zorvik::DataModel
