#pragma once

namespace Zorvik::System {

// Writes the state of the object that offers it into a file of one format.
class IFileSaver {
public:
    // The dialog's pattern, such as "*.fxp;*.fxb".
    virtual const char* GetFileFilter() const = 0;
    virtual const char* GetDefaultFolder() const = 0;
    virtual bool SaveFile(const char* path) = 0;
    // Why the last SaveFile was refused, for the user, when the saver knows; null otherwise.
    virtual const char* GetRefusal() const { return nullptr; }
    virtual ~IFileSaver() = default;
};

} // namespace Zorvik::System
