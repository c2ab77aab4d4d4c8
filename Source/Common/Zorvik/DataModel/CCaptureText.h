#pragma once

#include "Zorvik/Core/CCapture.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/TIConstCaptureValue.h"

namespace Zorvik::DataModel {

// An edited text without description; every SetValue notifies, also with the same text.
class CCaptureText : public virtual TICaptureValue<const char*>, public Core::CCapture {
public:
    explicit CCaptureText(const char* text = nullptr) : m_text(text) {}

    const char* GetValue() const override { return m_text.GetString(); }
    void SetValue(const char* text) override
    {
        m_text = text;
        m_changed.Notify();
    }
    Core::IEventProvider* GetValueChangedEvent() override { return &m_changed; }

private:
    Core::CCharString m_text;
    Core::CEventProvider m_changed;
};

} // namespace Zorvik::DataModel
