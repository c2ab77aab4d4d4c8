#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/IConstBuffer.h"

#include <cstdint>

namespace Zorvik::System {

// A clipboard of byte blocks under named formats: the system clipboard, or the data of a drag.
class IClipboard {
public:
    virtual bool Clear() = 0;
    // Puts a copy of the bytes under the format, beside what is there.
    virtual bool SetData(const void* data, int size, const char* format) = 0;
    virtual bool IsFormatAvailable(const char* format) = 0;
    // Changes with every change of the clipboard.
    virtual std::uint32_t GetSequenceNumber() = 0;
    // The bytes of the format, or null; the caller deletes the buffer.
    virtual Core::IConstBuffer* GetData(const char* format) = 0;
    // The names of the formats present, or null; the caller deletes the iterator, which starts at
    // the end (MoveToBegin first).
    virtual Containers::IConstValueIterator<const char*>* BuildFormatsIterator() = 0;
    virtual ~IClipboard() = default;
};

} // namespace Zorvik::System
