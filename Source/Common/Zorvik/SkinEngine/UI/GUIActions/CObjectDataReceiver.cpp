#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataReceiver.h"

#include "Zorvik/Core/IConstBuffer.h"
#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

#include <cstring>
#include <memory>

namespace Zorvik::AppEngine::GUIActions {

namespace {

// The clipboard as the receiver reads it: the data of a format is the text put there with its
// terminating zero, so a block without a zero is no data at all and is never parsed.
class CTerminatedTextClipboard : public virtual System::IClipboard {
public:
    explicit CTerminatedTextClipboard(System::IClipboard& clipboard) : m_clipboard(clipboard) {}

    bool Clear() override { return m_clipboard.Clear(); }
    bool SetData(const void* data, int size, const char* format) override
    {
        return m_clipboard.SetData(data, size, format);
    }
    bool IsFormatAvailable(const char* format) override { return m_clipboard.IsFormatAvailable(format); }
    std::uint32_t GetSequenceNumber() override { return m_clipboard.GetSequenceNumber(); }
    Core::IConstBuffer* GetData(const char* format) override
    {
        std::unique_ptr<Core::IConstBuffer> buffer(m_clipboard.GetData(format));
        if (buffer == nullptr || buffer->GetData() == nullptr ||
            std::memchr(buffer->GetData(), 0, buffer->GetSize()) == nullptr)
            return nullptr;
        return buffer.release();
    }
    Containers::IConstValueIterator<const char*>* BuildFormatsIterator() override
    {
        return m_clipboard.BuildFormatsIterator();
    }

private:
    System::IClipboard& m_clipboard;
};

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
    CTerminatedTextClipboard terminated(clipboard);
    Serialization::CObjectClipboard objects(&terminated);
    objects.SetContext(context.Get());
    const CObjectReadScope scope(*object, m_aliveParam);
    CModelObjectDeserializer deserializer(*object);
    return objects.PasteObject(deserializer, m_format.GetDataType().GetString(), m_format.GetNameOrNull());
}

} // namespace Zorvik::AppEngine::GUIActions
