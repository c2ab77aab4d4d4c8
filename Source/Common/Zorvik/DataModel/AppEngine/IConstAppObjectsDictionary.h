#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Runtime/IConstDynamicObjectsDictionary.h"

namespace Zorvik::Core {
class IEventProvider;
class IMessageLog;
} // namespace Zorvik::Core

namespace Zorvik::DataModel {
class IConstCollection;
}

namespace Zorvik::DataModel::Objects {
class IConstAction;
}

namespace Zorvik::AppEngine {

class IAppModelConnect;

// The skin's objects by id, read side: typed lookups that resolve an id attribute into the
// interface an element needs. A lookup that fails reports, when asked to and a log is set,
// "<id>: Unknown identifier (object does not exist)." or "<id>: Unknown <kind> identifier
// (wrong object type).", and gives null (GetTypedObject does it for plain dictionaries).
class IConstAppObjectsDictionary : public virtual Runtime::IConstDynamicObjectsDictionary {
public:
    // Returns the previous log; null silences every report.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    virtual Core::IMessageLog* GetMessageLog() const = 0;

    DataModel::Objects::ICaptureParam* GetParam(const char* id, bool report) const;
    DataModel::Objects::ICaptureCurve* GetCurve(const char* id, bool report) const;
    DataModel::Objects::ICaptureSurface* GetSurface(const char* id, bool report) const;
    DataModel::Objects::ICaptureString* GetString(const char* id, bool report) const;
    DataModel::Objects::ICaptureCustomProperty* GetCustomProperty(const char* id, bool report) const;
    DataModel::Objects::IConstCaptureParam* GetConstParam(const char* id, bool report) const;
    DataModel::Objects::IConstCaptureCurve* GetConstCurve(const char* id, bool report) const;
    DataModel::Objects::IConstCaptureSurface* GetConstSurface(const char* id, bool report) const;
    DataModel::Objects::IConstCaptureString* GetConstString(const char* id, bool report) const;
    DataModel::Objects::IConstCaptureCustomProperty* GetConstCustomProperty(const char* id, bool report) const;
    DataModel::Objects::IConstAction* GetAction(const char* id, bool report) const;
    DataModel::IConstCollection* GetConstCollection(const char* id, bool report) const;
    Core::IEventProvider* GetEventProvider(const char* id, bool report) const;
    // The object whatever it offers; reports a missing id only.
    Runtime::IDynamicObject* GetObject(const char* id, bool report) const;
    using Runtime::IConstDynamicObjectsDictionary::GetObject;

    // The same lookups through a model connection, as custom actions make them: the failures
    // go to the log given (none when null), naming the kind of object the caller wanted.
    static DataModel::Objects::ICaptureParam* GetParam(IAppModelConnect& model, const char* id, Core::IMessageLog* log,
                                                       const char* kind);
    static DataModel::Objects::ICaptureString* GetString(IAppModelConnect& model, const char* id,
                                                         Core::IMessageLog* log, const char* kind);
    static DataModel::Objects::IConstCaptureParam* GetConstParam(IAppModelConnect& model, const char* id,
                                                                 Core::IMessageLog* log, const char* kind);
    static DataModel::Objects::IConstCaptureString* GetConstString(IAppModelConnect& model, const char* id,
                                                                   Core::IMessageLog* log, const char* kind);
    static DataModel::Objects::IConstAction* GetAction(IAppModelConnect& model, const char* id, Core::IMessageLog* log,
                                                       const char* kind);

private:
    template <class I> I* GetTyped(const char* id, bool report, const char* kind) const;
};

} // namespace Zorvik::AppEngine
