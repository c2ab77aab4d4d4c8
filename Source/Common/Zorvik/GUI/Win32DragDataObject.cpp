/*
 * Serves a drag's data by format number from a store that fills on demand. A request for a format
 * not yet stored goes to the drag source, which writes through a clipboard wrapper back into this
 * object's SetData. Queries and listings ask the source what it supports without having it produce
 * data.
 */
#include "Zorvik/GUI/Win32DragDataObject.h"

#include "Zorvik/GUI/IDragDrop.h"
#include "Zorvik/GUI/Win32DataObjectClipboard.h"
#include "Zorvik/System/CClipboard.h"

#include <algorithm>
#include <memory>

namespace Zorvik::GUI {

Platform::HRESULT Win32DragDataObject::GetData(Platform::UINT format, std::vector<Platform::BYTE>& data)
{
    if (format == 0)
        return Platform::DV_E_FORMATETC;
    auto stored = m_stored.find(format);
    if (stored == m_stored.end()) {
        char name[System::CClipboard::FormatNameSize];
        System::CClipboard::GetFormatName(format, name);
        // The wrapper points at this object, so what the source saves lands in m_stored.
        Win32DataObjectClipboard clipboard(this);
        if (name[0] == '\0' || !m_source.SaveDataForType(clipboard, name))
            return Platform::DV_E_CLIPFORMAT;
        // Success from the source does not prove that it wrote this very format, so the store is
        // searched again.
        stored = m_stored.find(format);
        if (stored == m_stored.end())
            return Platform::DV_E_CLIPFORMAT;
    }
    data = stored->second;
    return Platform::S_OK;
}

Platform::HRESULT Win32DragDataObject::QueryGetData(Platform::UINT format)
{
    if (format == 0)
        return Platform::DV_E_FORMATETC;
    if (m_stored.count(format) != 0)
        return Platform::S_OK;
    char name[System::CClipboard::FormatNameSize];
    System::CClipboard::GetFormatName(format, name);
    return name[0] != '\0' && m_source.HasDataType(name) ? Platform::S_OK : Platform::DV_E_CLIPFORMAT;
}

Platform::HRESULT Win32DragDataObject::SetData(Platform::UINT format, const void* data, std::size_t size)
{
    if (format == 0 || (data == nullptr && size > 0))
        return Platform::E_INVALIDARG;
    const auto* bytes = static_cast<const Platform::BYTE*>(data);
    // Replaces earlier data of the same format. Size 0 stores an empty entry, which still counts
    // as available.
    m_stored[format].assign(bytes, bytes + size);
    return Platform::S_OK;
}

std::vector<Platform::UINT> Win32DragDataObject::EnumFormats()
{
    std::vector<Platform::UINT> formats;
    for (const auto& entry : m_stored)
        formats.push_back(entry.first);
    std::unique_ptr<Containers::IConstValueIterator<const char*>> types(m_source.BuildSupportedTypesIterator());
    if (types == nullptr)
        return formats;
    // An iterator may start at its end, so it is moved to the beginning first.
    for (types->MoveToBegin(); !types->IsAtEnd(); types->MoveNext()) {
        const Platform::UINT format = System::CClipboard::GetFormatNumber(types->GetValue());
        // Skips names without a number and formats already listed, either from the store or from
        // an earlier type.
        if (format != 0 && std::find(formats.begin(), formats.end(), format) == formats.end())
            formats.push_back(format);
    }
    return formats;
}

} // namespace Zorvik::GUI
