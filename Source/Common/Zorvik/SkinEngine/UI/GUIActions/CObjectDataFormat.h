#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Runtime {
class IDynamicObject;
}

namespace Zorvik::AppEngine::GUIActions {

// The clipboard format of one model object's data: "_TarnwickAudio_-[" + applicative type +
// "]-" + the model data GUID + the object's data type. The owner sets the context and the
// applicative type first; SetObject builds the format name from them.
class CObjectDataFormat {
public:
    static constexpr const char* modelDataGUID = "{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}";

    // Empty: none.
    void SetContext(const char* context) { m_context = context; }
    void SetApplicativeType(const char* type) { m_applicativeType = type; }
    // Not owned; null is allowed.
    void SetObject(Runtime::IDynamicObject* object);
    Runtime::IDynamicObject* GetObject() const { return m_object; }
    // Forgets the object; the format name stays.
    void ForgetObject() { m_object = nullptr; }

    const Core::CCharString& GetContext() const { return m_context; }
    // Null when empty: then a format of any applicative type serves.
    const char* GetNameOrNull() const;
    const Core::CCharString& GetApplicativeType() const { return m_applicativeType; }
    const Core::CCharString& GetDataType() const { return m_dataType; }
    const Core::CCharString& GetFormatName() const { return m_formatName; }
    // A new iterator over the format name alone; the caller deletes it.
    Containers::IConstValueIterator<const char*>* BuildTypesIterator() const;

private:
    Core::CCharString m_context;
    Core::CCharString m_applicativeType;
    Runtime::IDynamicObject* m_object = nullptr;
    Core::CCharString m_dataType;
    Core::CCharString m_formatName;
};

// A new iterator over one data type; the caller deletes it.
Containers::IConstValueIterator<const char*>* BuildOneTypeIterator(const char* type);

} // namespace Zorvik::AppEngine::GUIActions
