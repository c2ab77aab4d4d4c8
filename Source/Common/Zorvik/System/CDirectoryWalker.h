#pragma once

#include "Platform/System/FileSystem.h"
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/CCharString.h"

#include <vector>

namespace Zorvik::System {

// Walks the entries of one folder, "." and ".." included, sorted by name byte by byte.
// Created closed; a folder that cannot be read is at its end at once.
class CDirectoryWalker : public virtual Containers::IConstValueIterator<const char*> {
public:
    explicit CDirectoryWalker(const char* folder);

    bool IsAtEnd() const override;
    void MoveToEnd() override;
    void MoveToBegin() override;
    void MoveNext() override;
    const char* GetValue() const override;
    bool IsFolder() const;

private:
    Core::CCharString m_folder;
    std::vector<Platform::CFolderEntry> m_entries;
    std::size_t m_position = 0;
};

} // namespace Zorvik::System
