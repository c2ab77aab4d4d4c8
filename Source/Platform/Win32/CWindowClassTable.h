#pragma once

#include "Platform/Win32/Types.h"

#include <map>
#include <mutex>
#include <string>

namespace Platform {

// What a new window takes from its class.
struct CWindowClassUse {
    ATOM atom = 0;
    WNDPROC procedure = nullptr;
    int windowExtra = 0;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

// The registered window classes of the process, keyed by lower-case name and instance.
// A class cannot be unregistered while windows of it exist.
class CWindowClassTable {
public:
    static CWindowClassTable& GetInstance();

    ATOM Register(const WNDCLASSEX& record);
    bool Unregister(const char* name, HINSTANCE instance);
    // Finds the class of that name for the instance (or a global class of that name) and
    // counts one more window of it.
    bool UseForWindow(const char* name, HINSTANCE instance, CWindowClassUse& use);
    void ReleaseWindow(ATOM atom);

private:
    struct CClass {
        std::string name;
        HINSTANCE instance = nullptr;
        UINT style = 0;
        WNDPROC procedure = nullptr;
        int windowExtra = 0;
        HCURSOR cursor = nullptr;
        HBRUSH background = nullptr;
        int windowCount = 0;
    };

    std::map<ATOM, CClass>::iterator Find(const std::string& name, HINSTANCE instance);
    ATOM AllocateAtom();

    std::mutex m_mutex;
    std::map<ATOM, CClass> m_classes;
    ATOM m_nextAtom = 0xC000;
};

} // namespace Platform
