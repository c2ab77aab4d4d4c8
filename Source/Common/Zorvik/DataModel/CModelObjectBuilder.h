#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::Runtime {
class CDynamicObject;
}

namespace Zorvik::DataModel {

class ICollection;
class IConstCollection;
class IConstObjectsGroup;
class IDataModelPersistencyPolicy;
class IObjectsGroup;

namespace Objects {
class IConstAction;
class ICustomPropertyInitFactory;
} // namespace Objects

// Publishes model objects as dynamic objects answering their interfaces by GUID. A read-only
// capture object answers its read-only capture interface (held with the caller's owned flag),
// IValueChangedEventProvider, IConstCapture, IConstObjectInfo and IValueSerialize (its own
// serializer); a writable one also its writable capture interface, ICapture, IValueSerializable
// and IValueDeSerialize (its own deserializer), and a writable custom property IFileLoader.
// extraInterfaces counts what the caller adds afterwards. Never null; objects must not be null.
class CModelObjectBuilder {
public:
    // Neither is owned; both may be null. The factory gives custom properties the initialiser
    // of the values they read or load.
    explicit CModelObjectBuilder(const IDataModelPersistencyPolicy* policy = nullptr,
                                 Objects::ICustomPropertyInitFactory* contextProvider = nullptr)
        : m_policy(policy), m_contextProvider(contextProvider)
    {
    }

    const IDataModelPersistencyPolicy* GetPolicy() const { return m_policy; }
    Objects::ICustomPropertyInitFactory* GetContextProvider() const { return m_contextProvider; }

    Runtime::CDynamicObject* BuildConstObject(Objects::IConstCaptureParam* object, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildConstObject(Objects::IConstCaptureString* object, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildConstObject(Objects::IConstCaptureCurve* object, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildConstObject(Objects::IConstCaptureSurface* object, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildConstObject(Objects::IConstCaptureCustomProperty* object, int owned,
                                              int extraInterfaces) const;

    Runtime::CDynamicObject* BuildObject(Objects::ICaptureParam* object, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildObject(Objects::ICaptureString* object, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildObject(Objects::ICaptureCurve* object, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildObject(Objects::ICaptureSurface* object, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildObject(Objects::ICaptureCustomProperty* object, int owned, int extraInterfaces) const;

    // A read-only group answers IConstObjectsGroup (owned as the caller says),
    // IValueChangedEventProvider, IConstCapture, IConstObjectInfo and IValueSerialize (the content
    // of its members, written with the builder's policy); a writable one also IObjectsGroup,
    // ICapture, IValueSerializable and IValueDeSerialize.
    Runtime::CDynamicObject* BuildConstObjectsGroup(IConstObjectsGroup* group, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildObjectsGroup(IObjectsGroup* group, int owned, int extraInterfaces) const;

    // IConstCollection (owned as the caller says); a writable one IConstCollection, not owned,
    // and ICollection, owned as the caller says.
    Runtime::CDynamicObject* BuildConstCollection(IConstCollection* collection, int owned, int extraInterfaces) const;
    Runtime::CDynamicObject* BuildCollection(ICollection* collection, int owned, int extraInterfaces) const;

    // Answers IConstAction only.
    Runtime::CDynamicObject* BuildAction(Objects::IConstAction* action, int owned, int extraInterfaces) const;

private:
    const IDataModelPersistencyPolicy* m_policy;
    Objects::ICustomPropertyInitFactory* m_contextProvider;
};

} // namespace Zorvik::DataModel
