#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataReceiver.h"

#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

namespace Zorvik::AppEngine::GUIActions {

namespace {

class CModelObjectDeserializer : public virtual Serialization::IDeSerialize {
public:
    explicit CModelObjectDeserializer(Runtime::IDynamicObject& object) : m_object(object) {}
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        return ReadDocumentObject(stream, m_object);
    }

private:
    Runtime::IDynamicObject& m_object;
};

} // namespace

bool CObjectDataReceiver::IsDataAvailable(System::IClipboard& clipboard)
{
    const CDocumentContext context(m_format.GetContext().GetString());
    Serialization::CObjectClipboard objects(&clipboard);
    objects.SetContext(context.Get());
    return objects.IsObjectAvailable(m_format.GetDataType().GetString(), m_format.GetApplicativeType().GetString());
}

bool CObjectDataReceiver::LoadData(System::IClipboard& clipboard)
{
    Runtime::IDynamicObject* object = m_format.GetObject();
    if (object == nullptr)
        return false;
    const CDocumentContext context(m_format.GetContext().GetString());
    Serialization::CObjectClipboard objects(&clipboard);
    objects.SetContext(context.Get());
    const CObjectReadScope scope(*object, m_aliveParam);
    CModelObjectDeserializer deserializer(*object);
    return objects.PasteObject(deserializer, m_format.GetDataType().GetString(), m_format.GetNameOrNull());
}

} // namespace Zorvik::AppEngine::GUIActions
