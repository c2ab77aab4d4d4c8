#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Controls/CBaseStringViewer.h"

namespace Zorvik::DataModel::Controls {

// Writes texts to a string capture object (not owned) and carries the edit gesture to it.
// The text is passed as it is: the string object decides what it keeps.
class CStringControl : public CBaseStringViewer,
                       public virtual Core::TIValue<const char*>,
                       public virtual Core::ICapture,
                       public virtual Core::TIConnect<Objects::ICaptureString>,
                       public virtual Core::IDisconnect {
public:
    explicit CStringControl(Objects::ICaptureString* object = nullptr)
        : CBaseStringViewer(object), m_writableObject(object)
    {
    }

    void SetValue(const char* text) override;
    void BeginCapture() override;
    void EndCapture() override;

    Objects::ICaptureString* GetWritableCaptureObject() const { return m_writableObject; }
    void Connect(Objects::ICaptureString* object) override;
    void Disconnect() override;
    // Raised when the control takes another string or leaves it: whoever writes through
    // GetWritableCaptureObject lets go of the one left, which may go next (a skin disconnects its
    // controls before it frees its model's strings).
    Core::IEventProvider* GetConnectionChangedEvent() { return &m_connectionChanged; }

private:
    Objects::ICaptureString* m_writableObject;
    Core::CEventProvider m_connectionChanged;
};

} // namespace Zorvik::DataModel::Controls
