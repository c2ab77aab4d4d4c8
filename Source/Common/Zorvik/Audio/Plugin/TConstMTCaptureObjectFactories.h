#pragma once

#include "Zorvik/Audio/Plugin/TMTCaptureObjectFactory.h"
#include "Zorvik/Containers/IConstValueVector.h"
#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/TNCDynamicVector.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

namespace Zorvik::Audio::Plugin {

// One output factory per output object of a kind, in one array, each with a copy of its
// description and a copy of the filter's current output value: the filter's own value is
// written by the audio thread and dies with the filter, so no factory refers to it.
template <class IConstInfo, class CInfo>
class TConstMTCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<
          TMTCaptureObjectFactory<IConstInfo, CInfo>,
          DataModel::TIConstCaptureObjectFactory<typename DataModel::TCaptureKind<IConstInfo>::Value, IConstInfo>,
          Containers::IVector<
              DataModel::TIConstCaptureObjectFactory<typename DataModel::TCaptureKind<IConstInfo>::Value, IConstInfo>>,
          Core::TNCDynamicVector<TMTCaptureObjectFactory<IConstInfo, CInfo>>> {
public:
    using Factory = TMTCaptureObjectFactory<IConstInfo, CInfo>;
    using Value = typename Factory::Value;

    TConstMTCaptureObjectFactories(const Containers::IConstVector<IConstInfo>& infos,
                                   const Containers::IConstValueVector<Value>& values, Core::ILock* sharedLock)
        : TConstMTCaptureObjectFactories::TDynamicCollection(infos.GetCount())
    {
        for (int i = 0; i < infos.GetCount(); ++i) {
            Factory& factory = GetFactory(i);
            const IConstInfo* info = infos.GetAt(i);
            if (info != nullptr)
                factory.GetWritableInfo().CopyFrom(*info);
            factory.SetValue(i < values.GetCount() ? values.GetValueAt(i) : factory.GetInfo().GetDefaultValue());
            factory.SetSharedLock(sharedLock);
        }
    }

    Factory& GetFactory(int index) { return this->GetVector()[index]; }
    const Factory& GetFactory(int index) const { return this->GetVector()[index]; }
};

} // namespace Zorvik::Audio::Plugin
