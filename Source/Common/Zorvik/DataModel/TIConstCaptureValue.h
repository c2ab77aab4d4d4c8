/*
 * Joins a value, its change event and its gesture state into one interface, read-only or writable.
 */
#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/TIValue.h"

namespace Zorvik::DataModel {

// An observable value with an edit gesture state.
template <class V>
class TIConstCaptureValue : public virtual Core::TIConstValue<V>,
                            public virtual Core::IValueChangedEventProvider,
                            public virtual Core::IConstCapture {
};

// The read-only form is a virtual base, so TICaptureObject, which reaches it by two paths, holds
// it once and converts to it without ambiguity.
template <class V>
class TICaptureValue : public virtual Core::TIValue<V>,
                       public virtual Core::ICapture,
                       public virtual TIConstCaptureValue<V> {
};

} // namespace Zorvik::DataModel
