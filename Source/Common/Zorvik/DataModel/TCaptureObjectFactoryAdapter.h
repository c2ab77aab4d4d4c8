#pragma once

#include "Zorvik/Core/TValueStorage.h"
#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/DataModel/TICaptureObjectFactory.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"

#include <memory>
#include <type_traits>

namespace Zorvik::DataModel {

// A value factory shared with another thread (a text, curve, surface or custom property)
// seen as a capture object of its kind, so that a timer proxy can watch it: reads take the
// factory's own copies, the events and the edit gesture are the factory's. A timer proxy over
// the adapter should be given the factory as its target lock, so that its copy is taken under
// the lock the factory's writers hold. The factory is not owned and must outlive the adapter.
template <class IInfo>
class TConstCaptureObjectFactoryAdapter
    : public virtual TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo> {
public:
    using Value = typename TCaptureKind<IInfo>::Value;
    using IConstFactory = TIConstCaptureObjectFactory<Value, IInfo>;
    static_assert(std::is_reference_v<Value> || std::is_same_v<Value, const char*>,
                  "texts and objects only: numbers need no copies");

    explicit TConstCaptureObjectFactoryAdapter(IConstFactory* factory) : m_constFactory(factory) {}
    TConstCaptureObjectFactoryAdapter(const TConstCaptureObjectFactoryAdapter&) = delete;
    TConstCaptureObjectFactoryAdapter& operator=(const TConstCaptureObjectFactoryAdapter&) = delete;

    // A new copy of the factory's value on every call, valid until the next call (the reader
    // copies it at once). An object factory that holds no value yet reads as the default.
    Value GetValue() const override
    {
        m_copy.reset(m_constFactory->CreateValue());
        if constexpr (std::is_reference_v<Value>) {
            if (m_copy == nullptr)
                return m_constFactory->GetInfo().GetDefaultValue();
            return *m_copy;
        } else {
            return m_copy.get();
        }
    }

    const IInfo& GetInfo() const override { return m_constFactory->GetInfo(); }
    IInfo& GetInfo() override { return m_constFactory->GetInfo(); }
    Core::IEventProvider* GetValueChangedEvent() override { return m_constFactory->GetValueChangedEvent(); }
    Core::IEventProvider* GetBeginCaptureEvent() override { return m_constFactory->GetBeginCaptureEvent(); }
    Core::IEventProvider* GetEndCaptureEvent() override { return m_constFactory->GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_constFactory->IsCaptured(); }

private:
    // A text copy is a character array, an object copy a clone.
    using Copy = typename Core::TValueStorage<Value>::Copy;
    using Holder = std::conditional_t<std::is_reference_v<Value>, std::unique_ptr<std::remove_pointer_t<Copy>>,
                                      std::unique_ptr<char[]>>;

    IConstFactory* m_constFactory;
    mutable Holder m_copy;
};

// The writable form: values and gestures go to the factory.
template <class IInfo>
class TCaptureObjectFactoryAdapter
    : public virtual TICaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>,
      public TConstCaptureObjectFactoryAdapter<IInfo> {
public:
    using Value = typename TCaptureKind<IInfo>::Value;
    using IFactory = TICaptureObjectFactory<Value, IInfo>;

    explicit TCaptureObjectFactoryAdapter(IFactory* factory)
        : TConstCaptureObjectFactoryAdapter<IInfo>(factory), m_factory(factory)
    {
    }

    void SetValue(Value value) override { m_factory->SetValue(value); }
    void BeginCapture() override { m_factory->BeginCapture(); }
    void EndCapture() override { m_factory->EndCapture(); }

private:
    IFactory* m_factory;
};

} // namespace Zorvik::DataModel
