#pragma once

#include "Platform/DragDrop/DragDrop.h"

#include <map>
#include <vector>

namespace Zorvik::GUI {

class IDragDropSource;

// The data of a drag from a drag source, rendered on first request: a format asked for is
// written by the source into this object's store, and later requests are answered from there.
// Data set by anyone else (a drop target's own formats) is kept the same way.
class Win32DragDataObject : public Platform::IDataObject {
public:
    // The source stays the caller's and must outlive the drag.
    explicit Win32DragDataObject(IDragDropSource& source) : m_source(source) {}

    Platform::HRESULT GetData(Platform::UINT format, std::vector<Platform::BYTE>& data) override;
    Platform::HRESULT QueryGetData(Platform::UINT format) override;
    Platform::HRESULT SetData(Platform::UINT format, const void* data, std::size_t size) override;
    // The stored formats, then those of the source's types not stored yet.
    std::vector<Platform::UINT> EnumFormats() override;

private:
    IDragDropSource& m_source;
    std::map<Platform::UINT, std::vector<Platform::BYTE>> m_stored;
};

} // namespace Zorvik::GUI
