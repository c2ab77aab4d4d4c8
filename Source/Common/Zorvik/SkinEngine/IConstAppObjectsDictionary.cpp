/*
 * Finds objects by id and hands them out as the interface the caller asks for. Each typed getter
 * goes through GetTyped to FindTyped, which first looks the id up and then asks the object found
 * for the interface. Either failure gives null, so callers must test the result. GetTyped reports
 * to the dictionary's own log, and only on request, while GetParamFromDictionary works on a plain
 * runtime dictionary with a log from its caller.
 */
#include "Zorvik/SkinEngine/IConstAppObjectsDictionary.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/IConstCollection.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"

namespace Zorvik::AppEngine {

namespace DM = DataModel::Objects;

namespace {

// A null kind selects the "does not exist" wording. For id "gain" and kind "curve" the text is
// "gain: Unknown curve identifier (wrong object type)." The log is used without a test, so callers
// check it first.
void LogUnknown(Core::IMessageLog* log, const char* id, const char* kind)
{
    Core::CCharString message(id);
    if (kind == nullptr) {
        message.Append(": Unknown identifier (object does not exist).");
    } else {
        message.Append(": Unknown ");
        message.Append(kind);
        message.Append(" identifier (wrong object type).");
    }
    log->LogMessage(Core::kMessageError, message.GetString(), 0);
}

// The lookup of every typed form: a missing id, then a missing interface, each reported to the
// log when there is one.
template <class I>
I* FindTyped(const Runtime::IConstDynamicObjectsDictionary& dictionary, const char* id, Core::IMessageLog* log,
             const char* kind)
{
    // The lookup goes through the base dictionary type, so the two-argument GetObject defined
    // below ends here instead of calling itself.
    Runtime::IDynamicObject* object = dictionary.GetObject(id);
    if (object == nullptr) {
        if (log != nullptr)
            LogUnknown(log, id, nullptr);
        return nullptr;
    }
    // A plain object needs no interface query: whatever the id names will do.
    if constexpr (std::is_same_v<I, Runtime::IDynamicObject>) {
        return object;
    } else {
        // The static_cast checks nothing, so the GUID asked for and the type cast to must both
        // come from the same I.
        auto* typed = static_cast<I*>(object->GetInterface(Runtime::TInterfaceGUID<I>::Value));
        if (typed == nullptr && log != nullptr)
            LogUnknown(log, id, kind);
        return typed;
    }
}

} // namespace

// With report false the log passed on is null, which makes the lookup a silent probe; the result
// is the same either way.
template <class I>
I* IConstAppObjectsDictionary::GetTyped(const char* id, bool report, const char* kind) const
{
    return FindTyped<I>(*this, id, report ? GetMessageLog() : nullptr, kind);
}

DM::ICaptureParam* IConstAppObjectsDictionary::GetParam(const char* id, bool report) const
{
    return GetTyped<DM::ICaptureParam>(id, report, "parameter");
}

DM::ICaptureCurve* IConstAppObjectsDictionary::GetCurve(const char* id, bool report) const
{
    return GetTyped<DM::ICaptureCurve>(id, report, "curve");
}

DM::ICaptureSurface* IConstAppObjectsDictionary::GetSurface(const char* id, bool report) const
{
    return GetTyped<DM::ICaptureSurface>(id, report, "surface");
}

DM::ICaptureString* IConstAppObjectsDictionary::GetString(const char* id, bool report) const
{
    return GetTyped<DM::ICaptureString>(id, report, "string");
}

DM::ICaptureCustomProperty* IConstAppObjectsDictionary::GetCustomProperty(const char* id, bool report) const
{
    return GetTyped<DM::ICaptureCustomProperty>(id, report, "custom property");
}

// The read-only getters query the GUID of the read-only interface itself, so a writable object is
// found here only when its GetInterface answers for that one too.
DM::IConstCaptureParam* IConstAppObjectsDictionary::GetConstParam(const char* id, bool report) const
{
    return GetTyped<DM::IConstCaptureParam>(id, report, "read only parameter");
}

DM::IConstCaptureCurve* IConstAppObjectsDictionary::GetConstCurve(const char* id, bool report) const
{
    return GetTyped<DM::IConstCaptureCurve>(id, report, "read only curve");
}

DM::IConstCaptureSurface* IConstAppObjectsDictionary::GetConstSurface(const char* id, bool report) const
{
    return GetTyped<DM::IConstCaptureSurface>(id, report, "read only surface");
}

DM::IConstCaptureString* IConstAppObjectsDictionary::GetConstString(const char* id, bool report) const
{
    return GetTyped<DM::IConstCaptureString>(id, report, "read only string");
}

DM::IConstCaptureCustomProperty* IConstAppObjectsDictionary::GetConstCustomProperty(const char* id, bool report) const
{
    return GetTyped<DM::IConstCaptureCustomProperty>(id, report, "read only custom property");
}

DM::IConstAction* IConstAppObjectsDictionary::GetAction(const char* id, bool report) const
{
    return GetTyped<DM::IConstAction>(id, report, "action");
}

DataModel::IConstCollection* IConstAppObjectsDictionary::GetConstCollection(const char* id, bool report) const
{
    return GetTyped<DataModel::IConstCollection>(id, report, "read only collection");
}

Core::IEventProvider* IConstAppObjectsDictionary::GetEventProvider(const char* id, bool report) const
{
    return GetTyped<Core::IEventProvider>(id, report, "event");
}

// The kind "object" never reaches a message, because FindTyped returns before its wrong-type
// report for this type.
Runtime::IDynamicObject* IConstAppObjectsDictionary::GetObject(const char* id, bool report) const
{
    return GetTyped<Runtime::IDynamicObject>(id, report, "object");
}

// The kind is the caller's wording for a wrong type. If it is null, a wrong type is reported as an
// object that does not exist.
DM::ICaptureParam* GetParamFromDictionary(const Runtime::IConstDynamicObjectsDictionary& dictionary, const char* id,
                                          Core::IMessageLog* log, const char* kind)
{
    return FindTyped<DM::ICaptureParam>(dictionary, id, log, kind);
}

} // namespace Zorvik::AppEngine
