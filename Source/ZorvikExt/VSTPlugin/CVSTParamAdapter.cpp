/*
 * Keeps one parameter's value as a double and gives the host its position as a float from 0 to 1.
 * Writes from the plug-in's side store the value first, then call the effect, then notify
 * listeners. The host's writes come in as positions and are only stored and notified.
 */
#include "ZorvikExt/VSTPlugin/CVSTParamAdapter.h"

#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"

#include <algorithm>
#include <cmath>

namespace ZorvikExt::VSTPlugin {

void CVSTParamAdapter::Bind(Platform::AudioEffectX* effect, int hostIndex,
    const Zorvik::DataModel::Objects::IConstParamInfo& info, const Zorvik::Audio::Plugin::IMIDICCSetting* setting,
    Zorvik::System::CChangeFlag* changed)
{
    m_effect = effect;
    m_hostIndex = hostIndex;
    m_info.Assign(info);
    m_setting = setting;
    m_changed = changed;
    // Comes after the flag is set, so a default that differs from the stored value already raises
    // it.
    StoreValue(m_info.GetDefaultValue());
}

double CVSTParamAdapter::StoreValue(double value)
{
    const double old = m_value.exchange(value, std::memory_order_relaxed);
    if (m_changed != nullptr && !(old == value))
        m_changed->Raise();
    return old;
}

float CVSTParamAdapter::ToNormalized(double value) const
{
    // Without a setting there is no range to map to: reads answer 0 and SetNormalized stores
    // nothing.
    if (m_setting == nullptr)
        return 0.0f;
    const double position = Zorvik::DataModel::Objects::ValueToMappedPosition(m_info, *m_setting, value);
    return static_cast<float>(std::clamp(position, 0.0, 1.0));
}

void CVSTParamAdapter::SetValue(double value)
{
    // Stored before the effect is called: its setParameter leads back into SetNormalized, which
    // finds the position unchanged and returns, so the exact double is not replaced by one mapped
    // back from a float.
    const double old = StoreValue(value);
    const float normalized = ToNormalized(value);
    if (m_effect != nullptr) {
        if (m_hostNotification && IsCaptured())
            m_effect->setParameterAutomated(m_hostIndex, normalized);
        else
            m_effect->setParameter(m_hostIndex, normalized);
    }
    if (value != old)
        m_valueChanged.Notify();
}

void CVSTParamAdapter::BeginCapture()
{
    // The exchange lets one of several begins through, so the host gets a single beginEdit until
    // EndCapture clears the mark.
    if (m_captured.exchange(true, std::memory_order_relaxed))
        return;
    if (m_effect != nullptr && m_hostNotification)
        m_effect->beginEdit(m_hostIndex);
    m_beginCapture.Notify();
}

void CVSTParamAdapter::EndCapture()
{
    if (!m_captured.exchange(false, std::memory_order_relaxed))
        return;
    if (m_effect != nullptr && m_hostNotification)
        m_effect->endEdit(m_hostIndex);
    m_endCapture.Notify();
}

void CVSTParamAdapter::SetNormalized(float normalized)
{
    // Hosts may send anything; the range is 0..1, and a value that is not a number changes nothing.
    if (std::isnan(normalized))
        return;
    // A host's 1.5 is taken as 1 and -0.2 as 0.
    const float clamped = std::clamp(normalized, 0.0f, 1.0f);
    if (clamped == GetNormalized() || m_setting == nullptr)
        return;
    const double value = Zorvik::DataModel::Objects::MappedPositionToValue(m_info, *m_setting, clamped);
    if (StoreValue(value) == value)
        return;
    m_valueChanged.Notify();
}

float CVSTParamAdapter::GetNormalized() const
{
    return ToNormalized(GetValue());
}

void CVSTParamAdapter::SetFromOutput(double value)
{
    const double old = StoreValue(value);
    if (m_effect != nullptr)
        m_effect->setParameter(m_hostIndex, ToNormalized(value));
    if (value != old)
        m_valueChanged.Notify();
}

} // namespace ZorvikExt::VSTPlugin
