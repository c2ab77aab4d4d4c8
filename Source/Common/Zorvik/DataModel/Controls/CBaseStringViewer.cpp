/*
 * Forwards text, description and value changes from the connected string object. Without one, the
 * text is null and the description is the viewer's own m_info.
 */
#include "Zorvik/DataModel/Controls/CBaseStringViewer.h"

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::DataModel::Controls {

namespace {

// Maps both a missing object and a null text to "", so the texts can be compared without null
// checks.
const char* TextOf(const Objects::IConstCaptureString* object)
{
    const char* text = object != nullptr ? object->GetValue() : nullptr;
    return text != nullptr ? text : "";
}

} // namespace

CBaseStringViewer::CBaseStringViewer(Objects::IConstCaptureString* object)
{
    SetCaptureObject(object);
}

CBaseStringViewer::~CBaseStringViewer()
{
    SetCaptureObject(nullptr);
}

void CBaseStringViewer::SetCaptureObject(Objects::IConstCaptureString* object)
{
    // A copy: the old object may change or free its text once it is left.
    const Core::CCharString previous(TextOf(m_captureObject));
    if (m_captureObject != nullptr)
        m_captureObject->GetValueChangedEvent()->RemoveListener(&m_valueCommand);
    m_captureObject = object;
    if (object == nullptr)
        return;
    object->GetValueChangedEvent()->AddListener(&m_valueCommand);
    // Going from no object to one with an empty text raises nothing; going from "A" to "B"
    // notifies once.
    if (previous != TextOf(object))
        m_valueChanged.Notify();
}

const char* CBaseStringViewer::GetValue() const
{
    return m_captureObject != nullptr ? m_captureObject->GetValue() : nullptr;
}

const Objects::IConstStringInfo& CBaseStringViewer::GetInfo() const
{
    // The pointer's target is not const even in a const method, so the cast is what selects the
    // const overload of GetInfo.
    if (m_captureObject != nullptr)
        return static_cast<const Objects::IConstCaptureString*>(m_captureObject)->GetInfo();
    return m_info;
}

Objects::IConstStringInfo& CBaseStringViewer::GetInfo()
{
    return m_captureObject != nullptr ? m_captureObject->GetInfo() : m_info;
}

} // namespace Zorvik::DataModel::Controls
