#pragma once

namespace Zorvik::Containers {

// A named node of a tree with sub-folders and items of its own.
template <class T>
class IFolder {
public:
    virtual const char* GetName() const = 0;
    virtual int GetSubFoldersCount() const = 0;
    virtual const IFolder* GetSubFolder(int index) const = 0;
    virtual int GetItemsCount() const = 0;
    virtual T GetItemAt(int index) const = 0;
    virtual ~IFolder() = default;
};

} // namespace Zorvik::Containers
