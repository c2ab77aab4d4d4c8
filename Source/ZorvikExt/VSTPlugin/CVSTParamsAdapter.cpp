#include "ZorvikExt/VSTPlugin/CVSTParamsAdapter.h"

namespace ZorvikExt::VSTPlugin {

void CVSTParamsAdapter::Build(Platform::AudioEffectX* effect, const ParamInfos& infos, const Settings& settings,
    int firstHostIndex)
{
    const int count = infos.GetCount();
    GetVector().Resize(count, true);
    for (int i = 0; i < count; ++i) {
        const Zorvik::DataModel::Objects::IConstParamInfo* info = infos.GetAt(i);
        if (info == nullptr)
            continue;
        GetVector()[i].Bind(effect, firstHostIndex + i, *info, settings.GetAt(i));
    }
}

void CVSTParamsAdapter::SetHostNotification(bool enabled)
{
    for (int i = 0; i < GetCount(); ++i)
        GetVector()[i].SetHostNotification(enabled);
}

} // namespace ZorvikExt::VSTPlugin
