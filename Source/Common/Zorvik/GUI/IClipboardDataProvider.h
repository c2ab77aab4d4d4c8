#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/System/IClipboard.h"

namespace Zorvik::GUI {

// Writes data of named types into a clipboard (or into the data of a drag).
class IClipboardDataProvider {
public:
    // The caller deletes the iterator.
    virtual Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() = 0;
    virtual bool SaveDataForType(System::IClipboard& clipboard, const char* type) const = 0;
    virtual ~IClipboardDataProvider() = default;
};

// Reads data of named types from a clipboard.
class IClipboardDataReceiver {
public:
    // The caller deletes the iterator.
    virtual Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() = 0;
    virtual bool IsDataAvailable(System::IClipboard& clipboard) = 0;
    virtual bool LoadData(System::IClipboard& clipboard) = 0;
    virtual ~IClipboardDataReceiver() = default;
};

} // namespace Zorvik::GUI
