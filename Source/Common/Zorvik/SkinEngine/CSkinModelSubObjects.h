#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

namespace Zorvik::Core {
class IConstCapture;
class ICapture;
} // namespace Zorvik::Core

namespace Zorvik::DataModel {
class IConstObjectInfo;
}

namespace Zorvik::AppEngine {

class CSkinModel;

// Builds the sub-objects a skin may name under an exposed object N: N.default, N.capturing,
// N.BeginCapture, N.meta.<item>, N.value_changed and the others. Each name is tested against the
// filter before anything is made for it; a rejected name counts as success.
class CSkinModelSubObjects {
public:
    CSkinModelSubObjects(CSkinModel& model, const char* name, ISkinModelExposure* filter);

    bool ConstParamSet(DataModel::Objects::IConstParamInfo& info, Core::IConstCapture& capture);
    bool WritableParamSet(DataModel::Objects::IParamInfo& info, Core::ICapture& capture);
    bool StringSet(DataModel::Objects::IConstCaptureString& text, Core::IConstCapture& capture);
    bool CommonSet(const DataModel::IConstObjectInfo& info, Core::IConstCapture& capture);
    bool CaptureSet(Core::ICapture& capture);
    bool ActionSet(DataModel::Objects::IConstAction& action);
    bool Meta(const DataModel::IConstObjectInfo& info);
    bool ValueChanged(Core::IEventProvider* event);
    // The description objects ".info", ".x_info", ".y_info", ".z_info".
    bool Info(const char* suffix, DataModel::Objects::IConstParamInfo& info);

private:
    bool Capturing(Core::IConstCapture& capture);
    bool CaptureAction(const char* suffix, const char* displayName, Core::ICapture& capture, bool begin);
    bool Accepts(const Core::CCharString& name) const;
    // N + suffix in a buffer reused by the next call. The name N is the caller's and outlives
    // the builder.
    const Core::CCharString& SubName(const char* suffix);

    CSkinModel& m_model;
    const char* m_name;
    ISkinModelExposure* m_filter;
    // The filter holds no name under N: every sub-name is rejected unbuilt and untested.
    bool m_rejectsAll;
    Core::CCharString m_scratch;
};

} // namespace Zorvik::AppEngine
