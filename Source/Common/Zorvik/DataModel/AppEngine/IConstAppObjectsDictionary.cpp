/*
 * Each lookup here comes down to one GetTypedObject call that gets the interface wanted, the id, a
 * log and a word for the kind of object. The member lookups reach it through GetTyped, which turns
 * their report flag into the dictionary's own log or null. The static ones search a model
 * connection instead and hand on the caller's log and kind word unchanged. No result is
 * remembered, so a lookup answers for the dictionary and the log as they are at the time of the
 * call.
 */
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"

#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/IConstCollection.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"

namespace Zorvik::AppEngine {

namespace DM = DataModel::Objects;

// The log is fetched at each call, so one set later applies to later lookups; a null log silences
// the lookup just as report = false does. The template body is in this source file, so it can be
// instantiated only here: a lookup for another interface needs its own member function beside
// these.
template <class I>
I* IConstAppObjectsDictionary::GetTyped(const char* id, bool report, const char* kind) const
{
    return GetTypedObject<I>(*this, id, report ? GetMessageLog() : nullptr, kind);
}

// The last argument completes the wrong type message: when "title" names a string,
// GetParam("title", true) reports "title: Unknown parameter identifier (wrong object type)."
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

// Asks for the read interface only, so an object that offers IConstCaptureParam but not
// ICaptureParam is found here, while GetParam gives null for it.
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

Runtime::IDynamicObject* IConstAppObjectsDictionary::GetObject(const char* id, bool report) const
{
    return GetTyped<Runtime::IDynamicObject>(id, report, "object");
}

// There is no report flag in the static forms: passing a null log is what keeps them silent. With
// kind "source parameter" a mismatch reads "Unknown source parameter identifier".
DM::ICaptureParam* IConstAppObjectsDictionary::GetParam(IAppModelConnect& model, const char* id,
                                                       Core::IMessageLog* log, const char* kind)
{
    return GetTypedObject<DM::ICaptureParam>(model, id, log, kind);
}

DM::ICaptureString* IConstAppObjectsDictionary::GetString(IAppModelConnect& model, const char* id,
                                                         Core::IMessageLog* log, const char* kind)
{
    return GetTypedObject<DM::ICaptureString>(model, id, log, kind);
}

DM::IConstCaptureParam* IConstAppObjectsDictionary::GetConstParam(IAppModelConnect& model, const char* id,
                                                                 Core::IMessageLog* log, const char* kind)
{
    return GetTypedObject<DM::IConstCaptureParam>(model, id, log, kind);
}

DM::IConstCaptureString* IConstAppObjectsDictionary::GetConstString(IAppModelConnect& model, const char* id,
                                                                   Core::IMessageLog* log, const char* kind)
{
    return GetTypedObject<DM::IConstCaptureString>(model, id, log, kind);
}

DM::IConstAction* IConstAppObjectsDictionary::GetAction(IAppModelConnect& model, const char* id, Core::IMessageLog* log,
                                                       const char* kind)
{
    return GetTypedObject<DM::IConstAction>(model, id, log, kind);
}

} // namespace Zorvik::AppEngine
