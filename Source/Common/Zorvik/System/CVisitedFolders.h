#pragma once

#include "Platform/System/FileSystem.h"

#include <cstdint>
#include <set>
#include <utility>

namespace Zorvik::System {

// The folders one walk of a folder tree has entered, known by device and inode whatever path led
// there: a link to a folder the walk is in, or was in before, is passed over, so that links made
// into a loop neither hold the walk for ever nor list a folder twice.
class CVisitedFolders {
public:
    // Whether the walk enters the folder: false when it was entered before, or cannot be told.
    bool Enter(const char* folder);
    // Whether the folder was entered (false when it cannot be told).
    bool WasEntered(const char* folder) const;

private:
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_entered;
};

} // namespace Zorvik::System
