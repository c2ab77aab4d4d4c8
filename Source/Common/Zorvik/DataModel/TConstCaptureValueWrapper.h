#pragma once

#include "Zorvik/Core/CCapture.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/DataModel/CaptureValueConversions.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace Zorvik::DataModel {

// Publishes one property of an object (read through a getter) as a read-only capture object: a
// parameter for bool and int properties, a string for texts. Without a value-changed event or a
// capture state from the creator the wrapper makes its own. Its description is its own; the
// creator fills it through GetDescription. The wrapped object is not owned and may be null: the
// value is then the description's default.
template <class TObject, class IInfo, class CInfo, class TProperty>
class TConstCaptureValueWrapper : public virtual TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo> {
public:
    using Value = typename TCaptureKind<IInfo>::Value;
    using Getter = std::function<TProperty(const TObject&)>;

    // The getter is a const member of the object's type or of one of its bases (virtual ones
    // included); it is called through the object, so overrides are reached.
    template <class C, class R>
    TConstCaptureValueWrapper(TObject* object, R (C::*getter)() const, Core::IEventProvider* valueChanged,
                              Core::IConstCapture* capture)
        : TConstCaptureValueWrapper(object, MakeGetter(getter), valueChanged, capture)
    {
    }
    TConstCaptureValueWrapper(TObject* object, Getter getter, Core::IEventProvider* valueChanged,
                              Core::IConstCapture* capture)
        : m_object(object),
          m_getter(std::move(getter)),
          m_ownEvent(valueChanged == nullptr ? new Core::CEventProvider : nullptr),
          m_ownCapture(capture == nullptr ? new Core::CCapture : nullptr),
          m_valueChanged(valueChanged != nullptr ? valueChanged : m_ownEvent),
          m_captureState(capture != nullptr ? capture : m_ownCapture)
    {
    }
    TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
    TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;
    // The own event, then the own capture, then (as a member) the description.
    ~TConstCaptureValueWrapper() override
    {
        delete m_ownEvent;
        delete m_ownCapture;
    }

    Value GetValue() const override
    {
        if (m_object == nullptr || m_getter == nullptr)
            return m_info.GetDefaultValue();
        return CaptureValueConversions::ToPublished(m_getter(*m_object));
    }

    Core::IEventProvider* GetValueChangedEvent() override { return m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return m_captureState->GetBeginCaptureEvent(); }
    Core::IEventProvider* GetEndCaptureEvent() override { return m_captureState->GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_captureState->IsCaptured(); }

    const IInfo& GetInfo() const override { return m_info; }
    IInfo& GetInfo() override { return m_info; }
    CInfo& GetDescription() { return m_info; }

protected:
    template <class C, class R> static Getter MakeGetter(R (C::*getter)() const)
    {
        if (getter == nullptr)
            return Getter();
        return [getter](const TObject& object) -> TProperty { return (object.*getter)(); };
    }
    void NotifyOwnEvent()
    {
        if (m_ownEvent != nullptr)
            m_ownEvent->Notify();
    }

    CInfo m_info;
    TObject* m_object;
    Getter m_getter;
    Core::CEventProvider* m_ownEvent;
    Core::CCapture* m_ownCapture;
    Core::IEventProvider* m_valueChanged;
    Core::IConstCapture* m_captureState;
};

// Makes a wrapper over the object's getter whose description is a copy of the info; the caller
// owns it through the interface answered.
template <class TObject, class IInfo, class CInfo, class TProperty, class C, class R>
TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>*
CreateConstCaptureValueWrapper(TObject* object, const std::type_identity_t<IInfo>& info, R (C::*getter)() const,
                               Core::IEventProvider* valueChanged, Core::IConstCapture* capture)
{
    auto* wrapper =
        new TConstCaptureValueWrapper<TObject, IInfo, CInfo, TProperty>(object, getter, valueChanged, capture);
    wrapper->GetDescription().CopyFrom(info);
    return wrapper;
}

} // namespace Zorvik::DataModel
