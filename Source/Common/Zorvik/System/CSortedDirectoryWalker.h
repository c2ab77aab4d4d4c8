#pragma once

#include "Platform/System/FileSystem.h"
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/CCharString.h"

#include <vector>

namespace Zorvik::System {

// The entries of a folder ("." and ".." included), folders and files together, in one of
// two orders: sort mode 1 compares the names' stems (the part before the last full stop),
// a shorter stem first when one begins the other, so "Preset.preset" comes before
// "Preset 2.preset"; any other mode compares whole names byte by byte.
class CSortedDirectoryWalker : public virtual Containers::IConstValueIterator<const char*> {
public:
    CSortedDirectoryWalker(const char* folder, int sortMode);

    bool IsAtEnd() const override;
    void MoveToEnd() override;
    void MoveToBegin() override;
    void MoveNext() override;
    const char* GetValue() const override;
    bool IsFolder() const;

private:
    Core::CCharString m_folder;
    int m_sortMode;
    std::vector<Platform::CFolderEntry> m_entries;
    std::size_t m_position = 0;
};

} // namespace Zorvik::System
