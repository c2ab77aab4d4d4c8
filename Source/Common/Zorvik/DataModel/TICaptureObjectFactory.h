#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/ILock.h"
#include "Zorvik/Core/IValueChangedEventProvider.h"
#include "Zorvik/Core/TIValueFactory.h"

namespace Zorvik::DataModel {

// A value that another thread may replace at any time, seen from the side that does not own
// it: copies are handed out (CreateValue) instead of references, an edit gesture and change
// events are reported, and the lock that guards the value can be taken for a longer look.
template <class V>
class TIConstCaptureValueFactory : public virtual Core::TIConstValueFactory<V>,
                                   public virtual Core::IValueChangedEventProvider,
                                   public virtual Core::IConstCapture,
                                   public virtual Core::ILock {
};

template <class V>
class TICaptureValueFactory : public virtual TIConstCaptureValueFactory<V>,
                              public virtual Core::TIValueFactory<V>,
                              public virtual Core::ICapture {
};

// The same with the description of the object, seen through its read-only interface I.
template <class V, class I>
class TIConstCaptureObjectFactory : public virtual TIConstCaptureValueFactory<V> {
public:
    virtual const I& GetInfo() const = 0;
    virtual I& GetInfo() = 0;
};

template <class V, class I>
class TICaptureObjectFactory : public virtual TIConstCaptureObjectFactory<V, I>,
                               public virtual TICaptureValueFactory<V> {
};

} // namespace Zorvik::DataModel
