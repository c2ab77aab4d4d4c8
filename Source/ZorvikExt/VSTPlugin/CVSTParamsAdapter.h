#pragma once

#include "ZorvikExt/VSTPlugin/CVSTParamAdapter.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/Core/TNCDynamicVector.h"

namespace ZorvikExt::VSTPlugin {

// The host parameters of one side, built once with the effect: one adapter per description,
// with host indexes counted from the side's first. The collection shows the adapters as I.
template <class I>
class TVSTParamsAdapter
    : public Zorvik::CoreUtilities::TDynamicCollection<CVSTParamAdapter, I, Zorvik::Containers::IVector<I>,
          Zorvik::Core::TNCDynamicVector<CVSTParamAdapter>> {
public:
    using ParamInfos = Zorvik::Containers::IConstVector<Zorvik::DataModel::Objects::IConstParamInfo>;
    using Settings = Zorvik::Containers::IVector<Zorvik::Audio::Plugin::IMIDICCSetting>;

    void Build(Platform::AudioEffectX* effect, const ParamInfos& infos, const Settings& settings, int firstHostIndex);
    void SetHostNotification(bool enabled);
    // Raised by every adapter of the collection that takes a new value.
    Zorvik::System::CChangeFlag& GetChangeFlag() { return m_changed; }
    CVSTParamAdapter* GetAdapter(int index)
    {
        return index >= 0 && index < this->GetCount() ? &this->GetVector()[index] : nullptr;
    }

private:
    Zorvik::System::CChangeFlag m_changed;
};

// The input side: the editor and the MIDI controller write the adapters as capture objects.
class CVSTParamsAdapter
    : public TVSTParamsAdapter<Zorvik::DataModel::TICaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>> {
};

// The output side: only the effect's output step writes the adapters (through GetAdapter);
// everyone else sees them as read-only capture objects.
class CConstVSTParamsAdapter
    : public TVSTParamsAdapter<
          Zorvik::DataModel::TIConstCaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>> {
};

extern template class TVSTParamsAdapter<
    Zorvik::DataModel::TICaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>>;
extern template class TVSTParamsAdapter<
    Zorvik::DataModel::TIConstCaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>>;

} // namespace ZorvikExt::VSTPlugin
