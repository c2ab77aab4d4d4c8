/*
 * Keeps the window classes in one map from atom to class, with each public call holding the same
 * mutex. Registering adds an entry under an unused atom. UseForWindow looks a class up by name and
 * instance, copies out what a window needs and raises the class's window count, which
 * ReleaseWindow lowers again by atom. A class can be removed only at a count of zero, so each
 * successful UseForWindow needs one ReleaseWindow later.
 */
#include "Platform/Win32/CWindowClassTable.h"

#include "Platform/Win32/AsciiCase.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"

namespace Platform {

CWindowClassTable& CWindowClassTable::GetInstance()
{
    static CWindowClassTable table;
    return table;
}

ATOM CWindowClassTable::Register(const WNDCLASSEX& record)
{
    if (record.cbSize != sizeof(WNDCLASSEX) || record.lpszClassName == nullptr || record.lpszClassName[0] == 0
        || record.cbWndExtra < 0 || record.cbClsExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Names are kept in lower case and the lookups lower theirs too, so "Edit" and "EDIT" name one
    // class.
    std::string name = ToLowerAscii(record.lpszClassName);
    std::lock_guard lock(m_mutex);
    if (Find(name, record.hInstance) != m_classes.end()) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    ATOM atom = AllocateAtom();
    if (atom == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    m_classes[atom] = CClass{name, record.hInstance, record.style, record.lpfnWndProc, record.cbWndExtra, record.hCursor,
                             record.hbrBackground, 0};
    return atom;
}

bool CWindowClassTable::Unregister(const char* name, HINSTANCE instance)
{
    std::lock_guard lock(m_mutex);
    auto found = Find(ToLowerAscii(name), instance);
    // Find may answer with a global class of another instance; only the instance that registered a
    // class may remove it.
    if (found == m_classes.end() || found->second.instance != instance) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    if (found->second.windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return false;
    }
    m_classes.erase(found);
    return true;
}

bool CWindowClassTable::UseForWindow(const char* name, HINSTANCE instance, CWindowClassUse& use)
{
    std::lock_guard lock(m_mutex);
    auto found = Find(ToLowerAscii(name), instance);
    if (found == m_classes.end()) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return false;
    }
    ++found->second.windowCount;
    use = CWindowClassUse{found->first, found->second.procedure, found->second.windowExtra, found->second.style,
                          found->second.cursor, found->second.background};
    return true;
}

void CWindowClassTable::ReleaseWindow(ATOM atom)
{
    std::lock_guard lock(m_mutex);
    auto found = m_classes.find(atom);
    // An unknown atom is ignored, and the count stops at zero.
    if (found != m_classes.end() && found->second.windowCount > 0)
        --found->second.windowCount;
}

// The class of the instance wins; a global class of that name serves any instance.
std::map<ATOM, CWindowClassTable::CClass>::iterator CWindowClassTable::Find(const std::string& name,
                                                                          HINSTANCE instance)
{
    auto global = m_classes.end();
    for (auto it = m_classes.begin(); it != m_classes.end(); ++it) {
        if (it->second.name != name)
            continue;
        if (it->second.instance == instance)
            return it;
        // Only remembered, not returned: the instance's own class may still follow under a higher
        // atom.
        if ((it->second.style & CS_GLOBALCLASS) != 0)
            global = it;
    }
    return global;
}

ATOM CWindowClassTable::AllocateAtom()
{
    // 0x4000 tries visit each atom from 0xC000 to 0xFFFF once. The search goes on from the last
    // atom given, so a freed one comes back only after the range has wrapped.
    for (int tries = 0; tries < 0x4000; ++tries) {
        ATOM atom = m_nextAtom;
        m_nextAtom = m_nextAtom == 0xFFFF ? 0xC000 : static_cast<ATOM>(m_nextAtom + 1);
        if (m_classes.find(atom) == m_classes.end())
            return atom;
    }
    return 0;
}

} // namespace Platform
