/*
 * Sizes the collection to the parameter descriptions and binds each described adapter to its host
 * index, its setting and the shared flag.
 */
#include "ZorvikExt/VSTPlugin/CVSTParamsAdapter.h"

namespace ZorvikExt::VSTPlugin {

template <class I>
void TVSTParamsAdapter<I>::Build(Platform::AudioEffectX* effect, const ParamInfos& infos, const Settings& settings,
    int firstHostIndex)
{
    const int count = infos.GetCount();
    this->GetVector().Resize(count, true);
    for (int i = 0; i < count; ++i) {
        const Zorvik::DataModel::Objects::IConstParamInfo* info = infos.GetAt(i);
        // A null description leaves its adapter unbound but keeps its place: with a first index of
        // 5, entry 2 is still host index 7 when entry 1 is null.
        if (info == nullptr)
            continue;
        this->GetVector()[i].Bind(effect, firstHostIndex + i, *info, settings.GetAt(i), &m_changed);
    }
}

template <class I>
void TVSTParamsAdapter<I>::SetHostNotification(bool enabled)
{
    for (int i = 0; i < this->GetCount(); ++i)
        this->GetVector()[i].SetHostNotification(enabled);
}

template class TVSTParamsAdapter<
    Zorvik::DataModel::TICaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>>;
template class TVSTParamsAdapter<
    Zorvik::DataModel::TIConstCaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo>>;

} // namespace ZorvikExt::VSTPlugin
