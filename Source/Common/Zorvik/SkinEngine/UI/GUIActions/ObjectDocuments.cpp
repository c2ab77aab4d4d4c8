/*
 * Moves a model object's value between the object and a document: out to an XML file, or in from a
 * read stream. Reading checks that the document holds a value, opens a scope that brackets the
 * change, keeps the old value in memory and puts it back if the new one cannot be read. Saving
 * builds the document in memory first and touches the file last.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CReadDataStreamAttribute.h"
#include "Zorvik/Serialization/CWriteDataStreamAttribute.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

namespace Zorvik::AppEngine::GUIActions {

CDocumentContext::CDocumentContext(const char* context)
{
    if (context != nullptr && context[0] != '\0') {
        m_attributes.SetAttribute("ApplicativeContext", context);
        m_set = true;
    }
}

void* CDocumentContext::Get() const
{
    // Converting to the interface first matters: the void pointer then holds the address of the
    // IConstNamedAttributes part. It points into this object, which must therefore outlive the
    // document using it.
    const Containers::IConstNamedAttributes* context = &m_attributes;
    return m_set ? const_cast<Containers::IConstNamedAttributes*>(context) : nullptr;
}

const char* GetDocumentDataType(const Runtime::IDynamicObject* object)
{
    return object != nullptr ? Runtime::GetObjectDataTypeGUID(*object) : nullptr;
}

const DataModel::IDataModelPersistencyPolicy* GetDocumentPolicy()
{
    return DataModel::CDataModelPersistencyPolicy::GetInstance();
}

CObjectReadScope::CObjectReadScope(Runtime::IDynamicObject& object, DataModel::Objects::ICaptureParam* alive)
    : m_capture(static_cast<Core::ICapture*>(object.GetInterface(Core::ICapture::InterfaceGUID)))
{
    if (m_capture != nullptr)
        m_capture->BeginCapture();
    // A parameter already at 0 is not remembered, so the destructor does not switch it on.
    if (alive != nullptr && alive->GetValue() != 0.0) {
        m_alive = alive;
        m_alive->SetValue(0.0);
    }
}

CObjectReadScope::~CObjectReadScope()
{
    // The reverse of the constructor's order: both changes of the parameter fall inside the
    // capture.
    if (m_alive != nullptr)
        m_alive->SetValue(1.0);
    if (m_capture != nullptr)
        m_capture->EndCapture();
}

namespace {

// Whether the document holds a value of the object's kind: a number for a parameter, any entry
// for the others (their readers judge the rest).
bool HoldsValueFor(const Serialization::IReadDataStream& document, Runtime::IDynamicObject& object)
{
    if (Runtime::InterfaceOf<DataModel::Objects::ICaptureParam>(object) != nullptr) {
        double number = 0.0;
        return document.ReadDouble("content", &number);
    }
    char* text = nullptr;
    const bool held = document.ReadString("content", &text);
    // The text itself is not needed, but the buffer is ours to free; deleting null is harmless
    // when nothing was read.
    delete[] text;
    return held;
}

} // namespace

bool ReadDocumentObject(const Serialization::IReadDataStream& document, Runtime::IDynamicObject& object,
                        DataModel::Objects::ICaptureParam* alive)
{
    if (!HoldsValueFor(document, object))
        return false;
    // Declared before the rest so that it is destroyed last: putting the old value back still
    // happens inside the gesture.
    const CObjectReadScope scope(object, alive);
    Serialization::CMemDataObject previous;
    auto* current = Runtime::InterfaceOf<Serialization::IValueSerialize>(object);
    const bool kept = current != nullptr && Serialization::WriteNamedValue(previous, "content", *current);
    if (DataModel::ReadModelObject(document, "content", object, GetDocumentPolicy()))
        return true;
    // Without a kept copy there is nothing to put back, and the object stays as the failed read
    // left it.
    if (auto* value = Runtime::InterfaceOf<Serialization::IValueDeSerialize>(object); kept && value != nullptr)
        Serialization::ReadNamedValue(previous, "content", *value);
    return false;
}

bool SaveObjectToFile(Runtime::IDynamicObject& object, const char* path, const char* applicativeType,
                      const char* context)
{
    const CDocumentContext documentContext(context);
    Serialization::CXmlDataObject document("Export", 0);
    document.SetContext(documentContext.Get());
    const char* dataType = GetDocumentDataType(&object);
    bool written = document.WriteString("applicative_type", applicativeType != nullptr ? applicativeType : "");
    // The call stands before "&& written" so that this entry is attempted even when the previous
    // one failed.
    written = document.WriteString("data_type", dataType != nullptr ? dataType : "") && written;
    written = DataModel::WriteModelObject(document, "content", object, GetDocumentPolicy()) && written;
    return written && document.SaveToFile(path);
}

} // namespace Zorvik::AppEngine::GUIActions
