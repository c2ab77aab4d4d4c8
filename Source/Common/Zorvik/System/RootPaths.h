#pragma once

#include "Zorvik/Containers/IConstValueVector.h"
#include "Zorvik/Core/CCharString.h"

#include <vector>

// Ordered lists of root folders, through which stored relative file paths become full paths
// and back (see MakePathAbsoluteFromRoots and MakePathRelativeToRoots). A root's index is what
// callers store beside a relative path.
namespace Zorvik::System {

class CRootPathList : public virtual Containers::IConstValueVector<const char*> {
public:
    int GetCount() const override { return static_cast<int>(m_roots.size()); }
    const char* GetValueAt(int index) const override { return m_roots[static_cast<std::size_t>(index)].GetString(); }
    bool IsEmpty() const { return m_roots.empty(); }
    void Add(const Core::CCharString& root) { m_roots.push_back(root); }

private:
    std::vector<Core::CCharString> m_roots;
};

// Splits the text at the separator and appends each piece that is not empty once normalised.
void AddRootPaths(CRootPathList& roots, const char* text, char separator);
// The root at the index; the first root for an index outside the list; null for no root.
const char* GetRootPath(const Containers::IConstValueVector<const char*>& roots, int index);
// Searches the roots in order for a file named as the path's last component; the first found
// replaces the path and its root's index is answered; -1 leaves the path unchanged.
int FindFileInRoots(const Containers::IConstValueVector<const char*>& roots, Core::CCharString& path);

} // namespace Zorvik::System
