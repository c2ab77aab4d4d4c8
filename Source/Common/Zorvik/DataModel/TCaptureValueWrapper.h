#pragma once

#include "Zorvik/DataModel/TConstCaptureValueWrapper.h"

#include <functional>
#include <type_traits>

namespace Zorvik::DataModel {

// The writable form: writes convert the value and call the setter. Only a value-changed event
// the wrapper made itself is notified on a write (even when nothing changed); an event given by
// the creator belongs to the object, which notifies it as it sees fit.
template <class TObject, class IInfo, class CInfo, class TProperty, class TArgument>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<TObject, IInfo, CInfo, TProperty>,
                             public virtual TICaptureObject<typename TCaptureKind<IInfo>::Value, IInfo> {
    using Base = TConstCaptureValueWrapper<TObject, IInfo, CInfo, TProperty>;

public:
    using typename Base::Value;

    // Getter and setter are members of the object's type or of its bases; setters of any result
    // (void, bool, the new count) are accepted, the result is not used.
    template <class CG, class RG, class CS, class RS>
    TCaptureValueWrapper(TObject* object, RG (CG::*getter)() const, RS (CS::*setter)(TArgument),
                         Core::IEventProvider* valueChanged, Core::ICapture* capture)
        : Base(object, Base::MakeGetter(getter), valueChanged, capture),
          m_setter([setter](TObject& target, TArgument value) { (target.*setter)(value); }),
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
        std::remove_cv_t<std::remove_reference_t<TArgument>> property{};
        if (this->m_object != nullptr && CaptureValueConversions::FromPublished(value, property))
            m_setter(*this->m_object, property);
        this->NotifyOwnEvent();
    }

    void BeginCapture() override { m_capture->BeginCapture(); }
    void EndCapture() override { m_capture->EndCapture(); }

private:
    std::function<void(TObject&, TArgument)> m_setter;
    Core::ICapture* m_capture;
};

// Makes a writable wrapper over the object's getter and setter whose description is a copy of
// the info; the caller owns it through the interface answered.
template <class TObject, class IInfo, class CInfo, class TProperty, class TArgument, class CG, class RG, class CS,
          class RS>
TICaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>*
CreateCaptureValueWrapper(TObject* object, const std::type_identity_t<IInfo>& info, RG (CG::*getter)() const,
                          RS (CS::*setter)(TArgument),
                          Core::IEventProvider* valueChanged, Core::ICapture* capture)
{
    auto* wrapper = new TCaptureValueWrapper<TObject, IInfo, CInfo, TProperty, TArgument>(object, getter, setter,
                                                                                          valueChanged, capture);
    wrapper->GetDescription().CopyFrom(info);
    return wrapper;
}

} // namespace Zorvik::DataModel
