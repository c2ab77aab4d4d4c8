/*
 * Presents one parameter of a hosted controller in plain values, while the controller itself works
 * in normalized ones from 0 to 1. A write is converted, left in the shared value and changed flag
 * for whoever polls them, and then set in the controller. SetValue also raises the value event;
 * ApplyValue does not. Ranges, texts and positions are asked of the controller at each call, so
 * they need Connect first and fall back to 0 or plain formatting after Disconnect.
 */
#include "Zorvik/Audio/VST3Host/CVST3HostParamAdapter.h"

#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"
#include "Zorvik/Audio/VST3Host/VST3Strings.h"
#include "Zorvik/DataModel/Objects/ParamValueFunctions.h"

#include <cstring>
#include <utility>

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

CVST3HostParamAdapter::CVST3HostParamAdapter() : m_info(std::make_unique<CVST3ParamInfoAdapter>(this)) {}

template <typename Call>
bool CVST3HostParamAdapter::CallController(const char* call, Call&& run) const
{
    // False without running anything when there is no controller or failure record, so the lambdas
    // may use m_controller unchecked.
    return m_controller != nullptr && m_failure != nullptr && CallPlugin(*m_failure, call, false, std::forward<Call>(run));
}

void CVST3HostParamAdapter::Connect(Vst::IEditController* controller, int index, const Vst::ParameterInfo& info,
                                    std::atomic<double>* value, std::atomic<bool>* changed,
                                    VSTHost::CVSTEffectFailure& failure)
{
    // The record, the value and the flag are kept as plain pointers and must outlive their use
    // here.
    m_failure = &failure;
    m_changed = changed;
    m_index = index;
    m_parameterInfo = info;
    m_controller = controller;
    m_value = value;
    // Made anew last, because its constructor copies the title and units out of m_parameterInfo.
    // Pointers to the former info object end here.
    m_info = std::make_unique<CVST3ParamInfoAdapter>(this);
}

void CVST3HostParamAdapter::Disconnect()
{
    // m_changed may stay as it is, since it is touched only when m_value is set. The info object
    // also stays, still with its name and unit.
    m_value = nullptr;
    m_controller = nullptr;
}

double CVST3HostParamAdapter::ToPlain(double normalized) const
{
    // Remains the answer if the controller is gone or the call fails before assigning.
    double plain = 0.0;
    CallController("IEditController::normalizedParamToPlain",
                   [&] { plain = m_controller->normalizedParamToPlain(m_parameterInfo.id, normalized); });
    return plain;
}

double CVST3HostParamAdapter::ToNormalized(double plain) const
{
    double normalized = 0.0;
    CallController("IEditController::plainParamToNormalized",
                   [&] { normalized = m_controller->plainParamToNormalized(m_parameterInfo.id, plain); });
    return normalized;
}

double CVST3HostParamAdapter::GetValue() const
{
    double normalized = 0.0;
    if (!CallController("IEditController::getParamNormalized",
                        [&] { normalized = m_controller->getParamNormalized(m_parameterInfo.id); }))
        return 0.0;
    return ToPlain(normalized);
}

void CVST3HostParamAdapter::SetNormalizedInController(double normalized)
{
    if (m_value != nullptr) {
        // Value first, then the flag with release order: a reader that sees the flag with acquire
        // order also sees this value or a newer one.
        m_value->store(normalized, std::memory_order_relaxed);
        m_changed->store(true, std::memory_order_release);
    }
    // While the depth is raised, a NotifyEdited that comes back from inside setParamNormalized
    // finds it above 0 and raises no event.
    m_notificationDepth.fetch_add(1);
    CallController("IEditController::setParamNormalized",
                   [&] { m_controller->setParamNormalized(m_parameterInfo.id, normalized); });
    m_notificationDepth.fetch_sub(1);
}

void CVST3HostParamAdapter::SetValue(double value)
{
    if (m_controller == nullptr)
        return;
    const double normalized = ToNormalized(value);
    double current = 0.0;
    if (!CallController("IEditController::getParamNormalized",
                        [&] { current = m_controller->getParamNormalized(m_parameterInfo.id); }))
        return;
    // Leaves when both are equal, and also when either is NaN, as both comparisons are then false.
    // Writing 0.5 over 0.5 thus touches neither the controller nor the event.
    if (!(normalized < current) && !(normalized > current))
        return;
    SetNormalizedInController(normalized);
    // Called after the depth is back down, so one change gives one event.
    NotifyEdited();
}

void CVST3HostParamAdapter::ApplyValue(double value)
{
    // Written even if the controller already holds this value, unlike SetValue.
    if (m_controller != nullptr)
        SetNormalizedInController(ToNormalized(value));
}

void CVST3HostParamAdapter::NotifyEdited()
{
    // Only the outermost call notifies: a listener that sets the value again from the event
    // changes it without a nested event.
    if (m_notificationDepth.fetch_add(1) == 0)
        m_valueChangedEvent.Notify();
    m_notificationDepth.fetch_sub(1);
}

void CVST3HostParamAdapter::BeginCapture()
{
    // The exchange lets only the change from 0 to 1 through, so begin, begin, end, end gives one
    // begin event and one end event.
    if (m_captured.exchange(1) == 0)
        m_beginCaptureEvent.Notify();
}

void CVST3HostParamAdapter::EndCapture()
{
    if (m_captured.exchange(0) == 1)
        m_endCaptureEvent.Notify();
}

CVST3HostParamAdapter::CVST3ParamInfoAdapter::CVST3ParamInfoAdapter(const CVST3HostParamAdapter* param)
    : m_param(param), m_mapper(param)
{
    if (param != nullptr) {
        m_unit = FromString128(param->m_parameterInfo.units);
        m_name = FromString128(param->m_parameterInfo.title);
    }
}

int CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetType() const
{
    // By the VST 3 convention stepCount is the number of states less one: 1 is a switch and gives
    // 0, 3 means four states and gives 1, and 0 is continuous and gives 2. Without a parameter the
    // answer is 2 as well.
    const int32 steps = m_param != nullptr ? m_param->m_parameterInfo.stepCount : 0;
    if (steps == 1)
        return 0;
    return steps <= 0 ? 2 : 1;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetMin() const
{
    // The ends of the plain range are the plain values of 0 and 1, so a parameter running from -60
    // to 0 dB gives -60 here and 0 in GetMax.
    return m_param != nullptr ? m_param->ToPlain(0.0) : 0.0;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetDefaultValue() const
{
    return m_param != nullptr ? m_param->ToPlain(m_param->m_parameterInfo.defaultNormalizedValue) : 0.0;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetMax() const
{
    return m_param != nullptr ? m_param->ToPlain(1.0) : 0.0;
}

void CVST3HostParamAdapter::CVST3ParamInfoAdapter::ValueToText(double value, char*& text) const
{
    // Null until a buffer is made, so the caller's old pointer is overwritten, not freed.
    text = nullptr;
    if (m_param != nullptr && m_param->m_controller != nullptr) {
        Vst::String128 string {};
        const double normalized = m_param->ToNormalized(value);
        bool given = false;
        m_param->CallController("IEditController::getParamStringByValue", [&] {
            given = m_param->m_controller->getParamStringByValue(m_param->m_parameterInfo.id, normalized, string)
                    == kResultOk;
        });
        if (given) {
            const std::string converted = FromString128(string);
            // One more than the length for the closing zero: "-6 dB" has 5 characters and takes 6.
            // The caller receives the array and has to free it.
            text = new char[converted.size() + 1];
            std::memcpy(text, converted.c_str(), converted.size() + 1);
            return;
        }
    }
    // Reached when there is no controller, its call fails or it declines to give a text.
    DataModel::Objects::FormatParamValue(value, text, GetType());
}

bool CVST3HostParamAdapter::CVST3ParamInfoAdapter::TextToValue(const char* text, double& value) const
{
    if (m_param == nullptr || m_param->m_controller == nullptr || text == nullptr)
        return false;
    Vst::String128 string {};
    ToString128(text, string);
    Vst::ParamValue normalized = 0.0;
    bool read = false;
    m_param->CallController("IEditController::getParamValueByString", [&] {
        read = m_param->m_controller->getParamValueByString(m_param->m_parameterInfo.id, string, normalized)
               == kResultOk;
    });
    // `value` is left untouched when the text is not understood.
    if (!read)
        return false;
    value = m_param->ToPlain(normalized);
    return true;
}

double CVST3HostParamAdapter::CVST3PositionMapper::ValueToPosition(double value) const
{
    // A position is simply the normalized value, so the controller's own curve shapes the control:
    // at 0.5 it stands wherever the plug-in puts its middle, not necessarily halfway between
    // minimum and maximum.
    return m_param != nullptr ? m_param->ToNormalized(value) : 0.0;
}

double CVST3HostParamAdapter::CVST3PositionMapper::PositionToValue(double position) const
{
    return m_param != nullptr ? m_param->ToPlain(position) : 0.0;
}

} // namespace Zorvik::Audio::VST3Host
