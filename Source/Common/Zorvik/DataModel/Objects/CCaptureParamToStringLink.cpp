/*
 * Writes a source parameter's value, formatted as text with its unit, into a target string.
 * RefreshFormatter hands the source's description to the formatter, and Update does the formatting
 * and the writing. Two listeners drive this, one on the source's description and one on the
 * formatter, so both must be detached before the object goes.
 */
#include "Zorvik/DataModel/Objects/CCaptureParamToStringLink.h"

#include <memory>

namespace Zorvik::DataModel::Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink(IConstCaptureParam* source, ICaptureString* target)
    : TBaseCaptureObjectLink(nullptr, nullptr), m_formatter("%.1f", false, "{text_value} {unit}"),
      m_formatterListener(this, &CCaptureParamToStringLink::OnFormatterChanged),
      m_sourceInfoListener(this, &CCaptureParamToStringLink::RefreshFormatter)
{
    m_formatter.GetChangedEvent()->AddListener(&m_formatterListener);
    // Attached here, not by the base, so that the source's description is listened to.
    SetCaptureObject(source);
    SetTarget(target);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
    // Done here rather than left to the base destructor: the formatter and both listeners still
    // exist, and virtual calls still reach this class.
    Disconnect();
    m_formatter.GetChangedEvent()->RemoveListener(&m_formatterListener);
}

void CCaptureParamToStringLink::Update()
{
    IConstCaptureParam* source = GetCaptureObject();
    ICaptureString* target = GetTarget();
    if (source == nullptr || target == nullptr)
        return;
    char* text = nullptr;
    m_formatter.ValueToText(source->GetValue(), text);
    // The text comes back as an array this method must free; the owner releases it after SetValue
    // has run, even if that throws.
    const std::unique_ptr<char[]> owned(text);
    target->SetValue(text);
}

void CCaptureParamToStringLink::OnSourceChanging()
{
    if (GetCaptureObject() != nullptr)
        GetCaptureObject()->GetInfo().GetChangedEvent()->RemoveListener(&m_sourceInfoListener);
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    if (GetCaptureObject() != nullptr)
        GetCaptureObject()->GetInfo().GetChangedEvent()->AddListener(&m_sourceInfoListener);
    RefreshFormatter();
}

void CCaptureParamToStringLink::RefreshFormatter()
{
    if (GetCaptureObject() != nullptr)
        m_formatter.AssignParamInfo(GetCaptureObject()->GetInfo());
    else
        m_formatter.AssignParamInfo(CParamInfo());
}

void CCaptureParamToStringLink::OnFormatterChanged()
{
    // A link that triggers on modification only leaves the text as it is when just the formatter
    // changes.
    if (!IsTriggerOnModificationOnly())
        Update();
}

} // namespace Zorvik::DataModel::Objects
