#pragma once

#include "Zorvik/DataModel/TConstCaptureValueSubStructWrapper.h"

#include <functional>

namespace Zorvik::DataModel {

// The writable form: a write fetches the whole structure through the getter, replaces the one
// field and sets the structure back, so the other field keeps its value. Only a value-changed
// event the wrapper made itself is notified on a write.
template <class TObject, class IInfo, class CInfo, class TStruct, class TField, class TArgument>
class TCaptureValueSubStructWrapper
    : public TConstCaptureValueSubStructWrapper<TObject, IInfo, CInfo, TStruct, TField>,
      public virtual TICaptureObject<typename TCaptureKind<IInfo>::Value, IInfo> {
    using Base = TConstCaptureValueSubStructWrapper<TObject, IInfo, CInfo, TStruct, TField>;

public:
    using typename Base::Value;
    using typename Base::FieldGetter;
    using FieldSetter = void (*)(TStruct&, TArgument);

    // Setters of any result are accepted; the result is not used.
    template <class CG, class CS, class RS>
    TCaptureValueSubStructWrapper(TObject* object, TStruct (CG::*getter)() const, RS (CS::*setter)(const TStruct&),
                                  FieldGetter fieldGetter, FieldSetter fieldSetter, Core::IEventProvider* valueChanged,
                                  Core::ICapture* capture)
        : Base(object, getter, fieldGetter, valueChanged, capture),
          m_write(MakeWrite(getter, setter, fieldSetter)),
          m_capture(capture != nullptr ? capture : this->m_ownCapture)
    {
    }

    using Base::GetValue;
    using Base::GetValueChangedEvent;
    using Base::GetBeginCaptureEvent;
    using Base::GetEndCaptureEvent;
    using Base::IsCaptured;
    using Base::GetInfo;

    void SetValue(Value value) override
    {
        TArgument field{};
        if (this->m_object != nullptr && m_write && CaptureValueConversions::FromPublished(value, field))
            m_write(*this->m_object, field);
        this->NotifyOwnEvent();
    }

    void BeginCapture() override { m_capture->BeginCapture(); }
    void EndCapture() override { m_capture->EndCapture(); }

private:
    using Write = std::function<void(TObject&, TArgument)>;

    template <class CG, class CS, class RS>
    static Write MakeWrite(TStruct (CG::*getter)() const, RS (CS::*setter)(const TStruct&), FieldSetter fieldSetter)
    {
        if (getter == nullptr || setter == nullptr || fieldSetter == nullptr)
            return Write();
        return [getter, setter, fieldSetter](TObject& object, TArgument field) {
            TStruct whole = (object.*getter)();
            fieldSetter(whole, field);
            (object.*setter)(whole);
        };
    }

    Write m_write;
    Core::ICapture* m_capture;
};

} // namespace Zorvik::DataModel
