#pragma once

#include "Zorvik/System/IClipboard.h"

namespace Platform {
class IDataObject;
}

namespace Zorvik::GUI {

// The data of a drag seen as a clipboard, so that the drag-and-drop model's providers and
// receivers read and write it as they use the system clipboard. The data object stays its
// owner's and must outlive the wrapper.
class Win32DataObjectClipboard : public virtual System::IClipboard {
public:
    explicit Win32DataObjectClipboard(Platform::IDataObject* data) : m_data(data) {}

    // A drag's data is never emptied: false.
    bool Clear() override { return false; }
    bool SetData(const void* data, int size, const char* format) override;
    bool IsFormatAvailable(const char* format) override;
    std::uint32_t GetSequenceNumber() override { return 0xFFFFFFFF; }
    Core::IConstBuffer* GetData(const char* format) override;
    Containers::IConstValueIterator<const char*>* BuildFormatsIterator() override;

private:
    Platform::IDataObject* m_data;
};

} // namespace Zorvik::GUI
