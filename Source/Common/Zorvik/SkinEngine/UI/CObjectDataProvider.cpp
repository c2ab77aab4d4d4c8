/*
 * Copies a model object to the clipboard as a document under the object's own format.
 * SaveDataForType checks the object and the type, then gives CObjectClipboard a serializer that
 * writes the object's content.
 */
#include "Zorvik/SkinEngine/UI/CObjectDataProvider.h"

#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

#include <cstring>

namespace Zorvik::AppEngine {

namespace {

// Keeps only a reference, so the object has to outlive it; here it lives for one copy.
class CModelObjectSerializer : public virtual Serialization::ISerialize {
public:
    explicit CModelObjectSerializer(Runtime::IDynamicObject& object) : m_object(object) {}
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return DataModel::WriteModelObject(stream, "content", m_object, GUIActions::GetDocumentPolicy());
    }

private:
    Runtime::IDynamicObject& m_object;
};

} // namespace

bool CObjectDataProvider::SaveDataForType(System::IClipboard& clipboard, const char* type) const
{
    Runtime::IDynamicObject* object = m_format.GetObject();
    // A null type skips the comparison, which also keeps null away from strcmp.
    if (object == nullptr || (type != nullptr && std::strcmp(type, m_format.GetFormatName().GetString()) != 0))
        return false;
    // Declared before the clipboard object that is given its context, so it is destroyed after it.
    const GUIActions::CDocumentContext context(m_format.GetContext().GetString());
    Serialization::CObjectClipboard objects(&clipboard);
    objects.SetContext(context.Get());
    const CModelObjectSerializer serializer(*object);
    return objects.CopyObject(serializer, m_format.GetDataType().GetString(), m_format.GetNameOrNull());
}

} // namespace Zorvik::AppEngine
