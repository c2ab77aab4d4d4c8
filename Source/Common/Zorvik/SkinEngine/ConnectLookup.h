#pragma once

#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"

#include <type_traits>

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

// Logs, as an error, 'param_id="gian": Unknown identifier (object does not exist).', or, when
// an object of the id exists, that it is not of the kind the element needs.
void LogUnknownAttributeObject(Core::IMessageLog& log, const char* attribute, const char* id, bool exists);

// The typed lookup that resolves an id into the interface I a connect command hands on; a
// failed lookup is reported to the dictionary's log when asked. A parameter's description (I being
// IConstParamInfo, const or not) is the description of the read-only parameter of that id.
template <class I> I* FindConnectTarget(const IConstAppObjectsDictionary& dictionary, const char* id, bool report = true)
{
    namespace DM = DataModel::Objects;
    if constexpr (std::is_same_v<I, DM::ICaptureParam>)
        return dictionary.GetParam(id, report);
    else if constexpr (std::is_same_v<I, DM::IConstCaptureParam>)
        return dictionary.GetConstParam(id, report);
    else if constexpr (std::is_same_v<I, DM::ICaptureString>)
        return dictionary.GetString(id, report);
    else if constexpr (std::is_same_v<I, DM::IConstCaptureString>)
        return dictionary.GetConstString(id, report);
    else if constexpr (std::is_same_v<I, DM::ICaptureCurve>)
        return dictionary.GetCurve(id, report);
    else if constexpr (std::is_same_v<I, DM::IConstCaptureCurve>)
        return dictionary.GetConstCurve(id, report);
    else if constexpr (std::is_same_v<I, DM::ICaptureSurface>)
        return dictionary.GetSurface(id, report);
    else if constexpr (std::is_same_v<I, DM::IConstCaptureSurface>)
        return dictionary.GetConstSurface(id, report);
    else if constexpr (std::is_same_v<I, DM::ICaptureCustomProperty>)
        return dictionary.GetCustomProperty(id, report);
    else if constexpr (std::is_same_v<I, DM::IConstCaptureCustomProperty>)
        return dictionary.GetConstCustomProperty(id, report);
    else if constexpr (std::is_same_v<I, DM::IConstAction>)
        return dictionary.GetAction(id, report);
    else if constexpr (std::is_same_v<I, Core::IEventProvider>)
        return dictionary.GetEventProvider(id, report);
    else if constexpr (std::is_same_v<I, DataModel::IConstCollection>)
        return dictionary.GetConstCollection(id, report);
    else if constexpr (std::is_same_v<I, Runtime::IDynamicObject>)
        return dictionary.GetObject(id, report);
    else if constexpr (std::is_same_v<I, const DM::IConstParamInfo>) {
        DM::IConstCaptureParam* param = dictionary.GetConstParam(id, report);
        return param != nullptr ? &static_cast<const DM::IConstCaptureParam*>(param)->GetInfo() : nullptr;
    } else if constexpr (std::is_same_v<I, DM::IConstParamInfo>) {
        // An axis configuration follows the description's changes, which need it writable.
        DM::IConstCaptureParam* param = dictionary.GetConstParam(id, report);
        return param != nullptr ? &param->GetInfo() : nullptr;
    } else
        static_assert(!sizeof(I*), "no typed lookup for this interface");
}

} // namespace Zorvik::AppEngine
