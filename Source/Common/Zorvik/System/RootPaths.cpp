#include "Zorvik/System/RootPaths.h"

#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>

namespace Zorvik::System {

void AddRootPaths(CRootPathList& roots, const char* text, char separator)
{
    const Core::CCharString source(text != nullptr ? text : "");
    Core::CCharStringTokenizer pieces(source, separator);
    for (pieces.First(); !pieces.IsAtEnd(); pieces.Next()) {
        Core::CCharString root(pieces);
        NormalizePath(root);
        if (root.GetLength() > 0)
            roots.Add(root);
    }
}

const char* GetRootPath(const Containers::IConstValueVector<const char*>& roots, int index)
{
    const int count = roots.GetCount();
    if (count == 0)
        return nullptr;
    return roots.GetValueAt(index >= 0 && index < count ? index : 0);
}

int FindFileInRoots(const Containers::IConstValueVector<const char*>& roots, Core::CCharString& path)
{
    const std::unique_ptr<char[]> name(GetFileName(path.GetString()));
    if (name[0] == '\0')
        return -1;
    for (int index = 0; index < roots.GetCount(); ++index) {
        char* found = nullptr;
        if (FindFile(roots.GetValueAt(index), name.get(), found)) {
            const std::unique_ptr<char[]> owned(found);
            path = found;
            return index;
        }
    }
    return -1;
}

} // namespace Zorvik::System
