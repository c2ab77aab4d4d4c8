#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataFormat.h"

#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

namespace Zorvik::AppEngine::GUIActions {

namespace {

class CFormatIterator : public Containers::IConstValueIterator<const char*> {
public:
    explicit CFormatIterator(const Core::CCharString& format) : m_format(format) {}
    bool IsAtEnd() const override { return m_atEnd; }
    void MoveToEnd() override { m_atEnd = true; }
    void MoveToBegin() override { m_atEnd = false; }
    void MoveNext() override { m_atEnd = true; }
    const char* GetValue() const override { return m_format.GetString(); }

private:
    Core::CCharString m_format;
    bool m_atEnd = true;
};

} // namespace

void CObjectDataFormat::SetObject(Runtime::IDynamicObject* object)
{
    m_object = object;
    m_dataType = modelDataGUID;
    if (const char* type = GetDocumentDataType(object))
        m_dataType.Append(type);
    Serialization::CObjectClipboard::BuildFormatName(m_dataType.GetString(), m_applicativeType.GetString(), m_formatName);
}

const char* CObjectDataFormat::GetNameOrNull() const
{
    return m_applicativeType.GetLength() > 0 ? m_applicativeType.GetString() : nullptr;
}

Containers::IConstValueIterator<const char*>* CObjectDataFormat::BuildTypesIterator() const
{
    return BuildOneTypeIterator(m_formatName.GetString());
}

Containers::IConstValueIterator<const char*>* BuildOneTypeIterator(const char* type)
{
    return new CFormatIterator(Core::CCharString(type));
}

} // namespace Zorvik::AppEngine::GUIActions
