#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

namespace Zorvik::Runtime {
class IDynamicObject;
}

namespace Zorvik::AppEngine::GUIActions {

// Loads a file into one model object: with the object's own file loader when it has one and
// takes the file, else as an object document whose applicative type and data type must match.
// The owner sets everything; the loader looks nothing up.
class CObjectFileLoader : public virtual Core::IDisconnect {
public:
    // Larger documents are refused, not read whole.
    static constexpr long long maxDocumentSize = static_cast<long long>(Serialization::CXmlDataObject::kMaxFileBytes);

    // Empty: a document of any applicative type.
    void SetApplicativeType(const char* type) { m_applicativeType = type; }
    // Empty: none.
    void SetLoadContext(const char* context) { m_loadContext = context; }
    // Not owned; null loads nothing.
    void SetObject(Runtime::IDynamicObject* object) { m_object = object; }
    Runtime::IDynamicObject* GetObject() const { return m_object; }
    // The model's "alive" parameter, 0 while a document is read; not owned, may be null.
    void SetAliveParam(DataModel::Objects::ICaptureParam* alive) { m_aliveParam = alive; }

    bool LoadFile(const char* path);
    // Forgets the object and the "alive" parameter.
    void Disconnect() override;

private:
    Core::CCharString m_applicativeType;
    Core::CCharString m_loadContext;
    Runtime::IDynamicObject* m_object = nullptr;
    DataModel::Objects::ICaptureParam* m_aliveParam = nullptr;
};

} // namespace Zorvik::AppEngine::GUIActions
