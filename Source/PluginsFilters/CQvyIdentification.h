#pragma once

#include "Zorvik/Core/CCharString.h"

#include <cstdint>

namespace Zorvik::Serialization {
class IReadDataStream;
class IWriteDataStream;
} // namespace Zorvik::Serialization

namespace PluginsFilters {

// How hosts and stores identify the packaged product.
struct CQvyIdentification {
    CQvyIdentification();

    // Four-character codes, first character most significant; "0000" by default.
    std::uint32_t identifier;
    // A GUID in its in-memory layout.
    unsigned char guid[16];
    std::uint32_t appleId;
    std::uint32_t avidId;
    // The manufacturer in reverse-domain form.
    Zorvik::Core::CCharString reverseId;
};

// Reads the child object of that name: "identifier", "guid", "manufacturer_appleID",
// "manufacturer_avidID" and "manufacturer_reverse_id". Every key is tried; a missing or
// malformed value leaves its field alone and fails the read.
// The first problem goes to problem, when not null.
bool ReadIdentifiers(const Zorvik::Serialization::IReadDataStream& stream, const char* name,
                     CQvyIdentification& identification, Zorvik::Core::CCharString* problem = nullptr);
bool WriteIdentifiers(Zorvik::Serialization::IWriteDataStream& stream, const char* name,
                      const CQvyIdentification& identification);

} // namespace PluginsFilters
