/*
 * Registers window classes with the system and remembers the name and instance of each one it
 * accepts, so that the single shared manager can unregister them when it is destroyed. One lock
 * guards the list, both when a class is added and when the list is emptied.
 */
#include "Zorvik/GUI/CWin32WindowClassManager.h"

#include "Zorvik/Core/CAutoLock.h"

#include "Platform/Win32/CWindowClassTable.h"
#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

CWin32WindowClassManager& CWin32WindowClassManager::GetInstance()
{
    static CWin32WindowClassManager manager;
    return manager;
}

CWin32WindowClassManager::CWin32WindowClassManager()
{
    // The system's class table is built first so that it outlives this manager at exit.
    Platform::CWindowClassTable::GetInstance();
}

CWin32WindowClassManager::~CWin32WindowClassManager()
{
    UnregisterAllClasses();
}

void CWin32WindowClassManager::UnregisterAllClasses()
{
    Core::CAutoLock guard(m_lock);
    for (const auto& [name, instance] : m_classes)
        Platform::UnregisterClass(name.c_str(), instance);
    m_classes.clear();
}

bool CWin32WindowClassManager::RegisterWindowClass(const Platform::WNDCLASSEX& record)
{
    if (Platform::RegisterClassEx(&record) == 0)
        return false;
    // The lock covers the list alone; the registration above runs outside it.
    Core::CAutoLock guard(m_lock);
    m_classes.emplace_back(record.lpszClassName, record.hInstance);
    return true;
}

} // namespace Zorvik::GUI
