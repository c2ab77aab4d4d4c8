#pragma once

namespace Zorvik::System {

// Reads files of one format into the object that offers it (a hosted plug-in's preset files,
// for instance); a file dialog opens with its filter in its default folder.
class IFileLoader {
public:
    // The dialog's pattern, such as "*.fxp;*.fxb".
    virtual const char* GetFileFilter() const = 0;
    virtual const char* GetDefaultFolder() const = 0;
    virtual bool LoadFile(const char* path) = 0;
    virtual ~IFileLoader() = default;
};

} // namespace Zorvik::System
