#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::Runtime {
class IDynamicObject;
}

namespace Zorvik::DataModel {
class IDataModelPersistencyPolicy;
}

namespace Zorvik::Serialization {
class IReadDataStream;
}

// What the object files, the clipboard and drags share: a model object's value and metadata
// under "content" (and "content.meta"), a data type naming the object's kind and an applicative
// type naming its use; a context steers the persistency policy and is not stored.
namespace Zorvik::AppEngine::GUIActions {

// The context a document is read or written in: "ApplicativeContext" when the text is not empty.
class CDocumentContext {
public:
    explicit CDocumentContext(const char* context);
    // What a data object takes as its context: null for none.
    void* Get() const;

private:
    Containers::CNamedAttributes m_attributes;
    bool m_set = false;
};

// The data type of an object's documents: the interface GUID text of its kind; null for none.
const char* GetDocumentDataType(const Runtime::IDynamicObject* object);
const DataModel::IDataModelPersistencyPolicy* GetDocumentPolicy();

// Around reading a value into an object: its edit gesture begins (when it has one), and the
// "alive" parameter, when it is set and not 0, is 0 until the read is over and then 1.
class CObjectReadScope {
public:
    CObjectReadScope(Runtime::IDynamicObject& object, DataModel::Objects::ICaptureParam* alive);
    CObjectReadScope(const CObjectReadScope&) = delete;
    CObjectReadScope& operator=(const CObjectReadScope&) = delete;
    ~CObjectReadScope();

private:
    Core::ICapture* m_capture;
    DataModel::Objects::ICaptureParam* m_alive = nullptr;
};

// Reads the object's entries ("content.meta", then "content") from a document, inside a read
// scope. A document without a value the object can take is refused before the scope opens: a
// host records a gesture as automation, so a refused drop or paste must start none. When the
// value still cannot be read the object gets back the value it had: a full read would otherwise
// leave it at its default.
bool ReadDocumentObject(const Serialization::IReadDataStream& document, Runtime::IDynamicObject& object,
                        DataModel::Objects::ICaptureParam* alive);

// Writes the file document ("Export", "applicative_type", "data_type", the object's entries);
// nothing is written unless the whole document could be built, and an existing file is replaced
// only by a complete new one.
bool SaveObjectToFile(Runtime::IDynamicObject& object, const char* path, const char* applicativeType,
                      const char* context);

} // namespace Zorvik::AppEngine::GUIActions
