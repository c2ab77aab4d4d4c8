#pragma once

#include "Zorvik/System/CCriticalSection.h"

#include "Platform/Win32/Types.h"

#include <string>
#include <utility>
#include <vector>

namespace Zorvik::GUI {

// The window classes this module registered; they are unregistered when the module goes.
class CWin32WindowClassManager {
public:
    static CWin32WindowClassManager& GetInstance();

    CWin32WindowClassManager(const CWin32WindowClassManager&) = delete;
    CWin32WindowClassManager& operator=(const CWin32WindowClassManager&) = delete;
    virtual ~CWin32WindowClassManager();

    // False when the system refused the class (for example because a class of that name
    // exists); the system's error code then tells why and nothing is recorded.
    bool RegisterWindowClass(const Platform::WNDCLASSEX& record);
    // Unregisters every class recorded here and forgets them; done when the module goes.
    void UnregisterAllClasses();

private:
    CWin32WindowClassManager();

    System::CCriticalSection m_lock;
    std::vector<std::pair<std::string, Platform::HINSTANCE>> m_classes;
};

} // namespace Zorvik::GUI
