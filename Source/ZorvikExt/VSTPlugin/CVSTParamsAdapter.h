#pragma once

#include "ZorvikExt/VSTPlugin/CVSTParamAdapter.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/Core/TNCDynamicVector.h"

namespace ZorvikExt::VSTPlugin {

// The host parameters of one side, built once with the effect: one adapter per description,
// with host indexes counted from the side's first.
class CVSTParamsAdapter
    : public Zorvik::CoreUtilities::TDynamicCollection<CVSTParamAdapter,
          Zorvik::DataModel::TICaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>,
          Zorvik::Containers::IVector<
              Zorvik::DataModel::TICaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>>,
          Zorvik::Core::TNCDynamicVector<CVSTParamAdapter>> {
public:
    using ParamInfos = Zorvik::Containers::IConstVector<Zorvik::DataModel::Objects::IConstParamInfo>;
    using Settings = Zorvik::Containers::IVector<Zorvik::Audio::Plugin::IMIDICCSetting>;

    void Build(Platform::AudioEffectX* effect, const ParamInfos& infos, const Settings& settings, int firstHostIndex);
    void SetHostNotification(bool enabled);
    CVSTParamAdapter* GetAdapter(int index) { return index >= 0 && index < GetCount() ? &GetVector()[index] : nullptr; }
};

// The output side: the same adapters, written only by the effect's output step.
using CConstVSTParamsAdapter = CVSTParamsAdapter;

} // namespace ZorvikExt::VSTPlugin
