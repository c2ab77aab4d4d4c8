/*
 * Loads each cursor file once per path and hands out shares of it, next to a graphics cache that
 * is emptied along with it. The map keeps one holder of its own per cursor. m_lock covers lookup,
 * load and emptying, so two threads asking for the same path load it once.
 */
#include "Zorvik/GUI/CResourcesManager.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/GUI/CCursor.h"

namespace Zorvik::GUI {

CResourcesManager::~CResourcesManager()
{
    Clear(true);
}

CCursor* CResourcesManager::GetCursor(const char* path)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    Core::CAutoLock lock(m_lock);
    Core::CCharString key(path);
    if (auto found = m_cursors.find(key); found != m_cursors.end())
        return found->second->Share();
    auto cursor = static_cast<Platform::HCURSOR>(Platform::LoadImage(
        nullptr, path, Platform::IMAGE_CURSOR, 0, 0, Platform::LR_DEFAULTSIZE | Platform::LR_LOADFROMFILE));
    // A failed load is not remembered, so the next request tries the file again.
    if (cursor == nullptr)
        return nullptr;
    auto* holder = new CCursor(cursor, true);
    // The map's share is the one DropCursors deletes; the first holder goes to the caller.
    m_cursors.emplace(std::move(key), holder->Share());
    return holder;
}

void CResourcesManager::DropCursors()
{
    for (auto& entry : m_cursors)
        delete entry.second;
    m_cursors.clear();
}

void CResourcesManager::Clear(bool all)
{
    Core::CAutoLock lock(m_lock);
    m_graphics.Clear(all);
    DropCursors();
}

void CResourcesManager::Collect()
{
    Core::CAutoLock lock(m_lock);
    m_graphics.Collect();
    DropCursors();
}

IResourcesManager& GetResourcesManager()
{
    static CResourcesManager manager;
    return manager;
}

} // namespace Zorvik::GUI
