/*
 * Reads a controller's parameters once at construction and from then on keeps a normalized copy of
 * their values, so that other threads can read them without calling the plug-in. Edits made by the
 * plug-in arrive by parameter id and are mapped to an index, while values set by the host arrive
 * by index and are passed on to the controller. Both paths store the value first and raise
 * m_changed after it. The controller reference taken here is held until Disconnect.
 */
#include "Zorvik/Audio/VST3Host/CVST3HostParamsAdapter.h"

#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

#include <algorithm>

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

CVST3HostParamsAdapter::CVST3HostParamsAdapter(Vst::IEditController* controller, VSTHost::CVSTEffectFailure* failure)
    : m_ownFailure(failure == nullptr ? std::make_unique<VSTHost::CVSTEffectFailure>("") : nullptr),
      m_failure(failure != nullptr ? *failure : *m_ownFailure), m_controller(controller)
{
    if (controller == nullptr)
        return;
    controller->addRef();
    if (!CallPlugin(m_failure, "IEditController::getParameterInfo", true, [&] { ReadParameters(controller); })) {
        // The read may have stopped halfway, so everything it filled is emptied, and a count of 0
        // makes SetNormalizedValue refuse every index. m_controller stays set, so Disconnect still
        // gives the reference back.
        m_count = 0;
        GetVector().Resize(0, true);
        m_automatable.clear();
        m_params.clear();
    }
}

void CVST3HostParamsAdapter::ReadParameters(Vst::IEditController* controller)
{
    m_count = std::max(controller->getParameterCount(), 0);
    m_values = std::make_unique<std::atomic<double>[]>(static_cast<size_t>(m_count));
    m_ids = std::make_unique<std::int64_t[]>(static_cast<size_t>(m_count));
    int lastAutomatable = -1;
    for (int i = 0; i < m_count; ++i) {
        // Set before any description is read, so an index the controller fails to describe keeps
        // id -1 and value 0.
        m_ids[i] = -1;
        m_values[i].store(0.0, std::memory_order_relaxed);
    }
    for (int i = 0; i < m_count; ++i) {
        Vst::ParameterInfo info {};
        if (controller->getParameterInfo(i, info) != kResultOk)
            continue;
        if ((info.flags & Vst::ParameterInfo::kCanAutomate) != 0) {
            lastAutomatable = i;
            m_automatable[info.id] = i;
        }
        m_params[info.id] = i;
        m_ids[i] = info.id;
        m_values[i].store(controller->getParamNormalized(info.id), std::memory_order_relaxed);
    }
    // Sized by position, not by how many are automatable: if only 2 and 5 are, indices 0 to 5 are
    // exposed; with none, -1 + 1 gives an empty vector.
    GetVector().Resize(lastAutomatable + 1, true);
    for (int i = 0; i <= lastAutomatable; ++i) {
        Vst::ParameterInfo info {};
        const bool described = controller->getParameterInfo(i, info) == kResultOk;
        GetVector()[i].Connect(described ? controller : nullptr, i, info, &m_values[i], &m_changed, m_failure);
    }
}

CVST3HostParamsAdapter::~CVST3HostParamsAdapter()
{
    Disconnect();
}

int CVST3HostParamsAdapter::FindAutomatableIndex(Vst::ParamID id) const
{
    const auto found = m_automatable.find(id);
    return found != m_automatable.end() ? found->second : -1;
}

void CVST3HostParamsAdapter::OnParamEdited(Vst::ParamID id, double normalized)
{
    if (m_controller == nullptr)
        return;
    const auto found = m_params.find(id);
    if (found != m_params.end()) {
        m_values[found->second].store(normalized, std::memory_order_relaxed);
        // The release store publishes the relaxed value above to a reader whose acquire exchange
        // in TakeChanged sees the flag.
        m_changed.store(true, std::memory_order_release);
    }
    const int index = FindAutomatableIndex(id);
    if (index >= 0)
        GetVector()[index].NotifyEdited();
}

void CVST3HostParamsAdapter::SetNormalizedValue(int index, double normalized)
{
    if (index < 0 || index >= m_count)
        return;
    m_values[index].store(normalized, std::memory_order_relaxed);
    m_changed.store(true, std::memory_order_release);
    // Ids are kept in 64 bits so that -1 can't be mistaken for a 32-bit ParamID.
    if (m_controller != nullptr && m_ids[index] >= 0)
        CallPlugin(m_failure, "IEditController::setParamNormalized", false,
                   [&] { m_controller->setParamNormalized(static_cast<Vst::ParamID>(m_ids[index]), normalized); });
}

void CVST3HostParamsAdapter::Disconnect()
{
    if (m_controller == nullptr)
        return;
    // The exposed parameters hold the bare controller pointer, so they let go of it before the
    // reference is released.
    for (int i = 0; i < GetCount(); ++i)
        GetVector()[i].Disconnect();
    EndPlugin(m_failure, "release", [&] { m_controller->release(); });
    m_controller = nullptr;
}

} // namespace Zorvik::Audio::VST3Host
