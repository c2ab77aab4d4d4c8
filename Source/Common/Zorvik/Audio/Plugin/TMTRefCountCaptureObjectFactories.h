#pragma once

#include "Zorvik/Audio/Plugin/TMTRefCountCaptureObjectFactory.h"
#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/TNCDynamicVector.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

namespace Zorvik::Audio::Plugin {

// One input factory per input object of a kind, in one array, each starting with a copy of
// its description and its default value, and sharing the given lock (not owned).
template <class V, class IConstInfo, class CInfo>
class TMTRefCountCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<TMTRefCountCaptureObjectFactory<V, IConstInfo, CInfo>,
                                               DataModel::TICaptureObjectFactory<V, IConstInfo>,
                                               Containers::IVector<DataModel::TICaptureObjectFactory<V, IConstInfo>>,
                                               Core::TNCDynamicVector<TMTRefCountCaptureObjectFactory<V, IConstInfo, CInfo>>> {
public:
    using Factory = TMTRefCountCaptureObjectFactory<V, IConstInfo, CInfo>;

    TMTRefCountCaptureObjectFactories(const Containers::IConstVector<IConstInfo>& infos, Core::ILock* sharedLock)
        : TMTRefCountCaptureObjectFactories::TDynamicCollection(infos.GetCount())
    {
        for (int i = 0; i < infos.GetCount(); ++i) {
            Factory& factory = GetFactory(i);
            const IConstInfo* info = infos.GetAt(i);
            if (info != nullptr)
                factory.GetWritableInfo().CopyFrom(*info);
            factory.SetValue(factory.GetInfo().GetDefaultValue());
            factory.SetSharedLock(sharedLock);
        }
    }

    Factory& GetFactory(int index) { return this->GetVector()[index]; }
    const Factory& GetFactory(int index) const { return this->GetVector()[index]; }
};

} // namespace Zorvik::Audio::Plugin
