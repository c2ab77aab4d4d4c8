/*
 * Presents a hosted plug-in's parameters as capture objects that read and write through to the
 * plug-in. A changed value is set in the plug-in and then reported through the host callback, as
 * are the begin and end of a capture. The On methods are the way back: they update the capture
 * flag and notify the listeners. Names and units are asked once, at construction, while display
 * texts are asked on demand.
 */
#include "Zorvik/Audio/VSTHost/CVSTHostParamsAdapter.h"

#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"
#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include <cstdio>
#include <cstring>

namespace Zorvik::Audio::VSTHost {

namespace Vst2 = Platform::Vst2;

CVSTHostParamAdapter::CVSTParamInfoAdapter::CVSTParamInfoAdapter(const CVSTHostParamAdapter& param)
    : m_param(param)
{
    if (param.GetEffect() == nullptr)
        return;
    m_name = AskEffectText(param.GetEffect(), Vst2::effGetParamName, param.GetIndex(), 256);
    m_unit = AskEffectText(param.GetEffect(), Vst2::effGetParamLabel, param.GetIndex(), 256);
}

void CVSTHostParamAdapter::CVSTParamInfoAdapter::ValueToText(double value, char*& text) const
{
    text = nullptr;
    Vst2::AEffect* effect = m_param.GetEffect();
    if (effect == nullptr)
        return;
    std::string shown;
    // effGetParamDisplay takes no value and describes the current one, so it is asked only when
    // both match as floats.
    if (static_cast<float>(value) == GetEffectParameter(effect, m_param.GetIndex()))
        shown = AskEffectText(effect, Vst2::effGetParamDisplay, m_param.GetIndex(), 255);
    // Also reached when the plug-in gives an empty text; 0.256 then reads "0.26".
    if (shown.empty()) {
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", value);
        shown = number;
    }
    // The caller receives a new[] array that this object does not keep.
    text = new char[shown.size() + 1];
    std::memcpy(text, shown.c_str(), shown.size() + 1);
}

bool CVSTHostParamAdapter::CVSTParamInfoAdapter::TextToValue(const char* text, double& value) const
{
    return DataModel::Objects::TextToParamValue(text, value, 2);
}

// m_info is declared last because its constructor already asks this object for the effect and the
// index.
CVSTHostParamAdapter::CVSTHostParamAdapter(Vst2::AEffect* effect, int index, Vst2::audioMasterCallback host)
    : m_effect(effect), m_index(index), m_host(host), m_info(*this)
{
}

double CVSTHostParamAdapter::GetValue() const
{
    return m_effect != nullptr ? GetEffectParameter(m_effect, m_index) : 0.0;
}

void CVSTHostParamAdapter::SetValue(double value)
{
    // Compared as floats, since 0.1 as a double never equals the plug-in's 0.1f and would be sent
    // again each time.
    const float wanted = static_cast<float>(value);
    if (m_effect == nullptr || wanted == GetEffectParameter(m_effect, m_index))
        return;
    SetEffectParameter(m_effect, m_index, wanted);
    m_host(m_effect, Vst2::audioMasterAutomate, m_index, 0, nullptr, wanted);
}

void CVSTHostParamAdapter::BeginCapture()
{
    if (m_captured)
        return;
    // Captures do not nest: after two begins, one EndCapture ends the capture. Listeners are not
    // notified here but in OnBeginEdit.
    m_captured = true;
    m_host(m_effect, Vst2::audioMasterBeginEdit, m_index, 0, nullptr, 0.0f);
}

void CVSTHostParamAdapter::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_host(m_effect, Vst2::audioMasterEndEdit, m_index, 0, nullptr, 0.0f);
}

void CVSTHostParamAdapter::OnBeginEdit()
{
    // Set before notifying, so that a listener asking IsCaptured sees the new state.
    m_captured = true;
    m_beginCapture.Notify();
}

void CVSTHostParamAdapter::OnEndEdit()
{
    m_captured = false;
    m_endCapture.Notify();
}

CVSTHostParamsAdapter::CVSTHostParamsAdapter(Vst2::AEffect* effect, Vst2::audioMasterCallback host)
{
    // A null effect or a negative count gives an empty list.
    const int count = effect != nullptr && effect->numParams > 0 ? effect->numParams : 0;
    m_params.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_params.push_back(std::make_unique<CVSTHostParamAdapter>(effect, i, host));
}

CVSTHostParamAdapter* CVSTHostParamsAdapter::Find(int index) const
{
    // With three parameters, 0 to 2 are found, while -1 and 3 give null. The list keeps ownership.
    return index >= 0 && index < GetCount() ? m_params[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace Zorvik::Audio::VSTHost
