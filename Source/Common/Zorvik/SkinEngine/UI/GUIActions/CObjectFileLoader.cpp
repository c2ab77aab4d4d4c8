#include "Zorvik/SkinEngine/UI/GUIActions/CObjectFileLoader.h"

#include "Zorvik/DataModel/IFileLoader.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/SkinEngine/UI/GUIActions/ObjectDocuments.h"

#include <cstring>
#include <memory>

namespace Zorvik::AppEngine::GUIActions {

namespace {

// A text the document holds under the name must equal the wanted one; a missing text, or no
// wanted one, passes.
bool Matches(const Serialization::IReadDataStream& document, const char* name, const char* wanted)
{
    char* text = nullptr;
    if (!document.ReadString(name, &text))
        return true;
    const std::unique_ptr<char[]> owned(text);
    return wanted == nullptr || wanted[0] == '\0' || std::strcmp(text != nullptr ? text : "", wanted) == 0;
}

} // namespace

bool CObjectFileLoader::LoadFile(const char* path)
{
    if (m_object == nullptr || path == nullptr)
        return false;
    if (auto* own = static_cast<DataModel::IFileLoader*>(m_object->GetInterface(DataModel::IFileLoader::InterfaceGUID)))
        if (own->LoadFile(path))
            return true;
    const CDocumentContext context(m_loadContext.GetString());
    Serialization::CXmlDataObject document("Export", 0);
    document.SetContext(context.Get());
    if (!document.LoadFromFile(path))
        return false;
    if (!Matches(document, "applicative_type", m_applicativeType.GetString()) ||
        !Matches(document, "data_type", GetDocumentDataType(m_object)))
        return false;
    return ReadDocumentObject(document, *m_object, m_aliveParam);
}

void CObjectFileLoader::Disconnect()
{
    m_object = nullptr;
    m_aliveParam = nullptr;
}

} // namespace Zorvik::AppEngine::GUIActions
