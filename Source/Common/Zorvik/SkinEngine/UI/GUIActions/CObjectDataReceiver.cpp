#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataReceiver.h"

#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

namespace Zorvik::AppEngine::GUIActions {

namespace {

class CModelObjectDeserializer : public virtual Serialization::IDeSerialize {
public:
    CModelObjectDeserializer(Runtime::IDynamicObject& object, DataModel::Objects::ICaptureParam* alive)
        : m_object(object), m_alive(alive)
    {
    }
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        return ReadDocumentObject(stream, m_object, m_alive);
    }

private:
    Runtime::IDynamicObject& m_object;
    DataModel::Objects::ICaptureParam* m_alive;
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
    CModelObjectDeserializer deserializer(*object, m_aliveParam);
    return objects.PasteObject(deserializer, m_format.GetDataType().GetString(), m_format.GetNameOrNull());
}

} // namespace Zorvik::AppEngine::GUIActions
