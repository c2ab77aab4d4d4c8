/*
 * Keeps one menu per settings key and counts its users: Acquire finds or makes it and Release
 * destroys it with the last user, so each Acquire needs one Release.
 */
#include "Zorvik/Audio/PluginHost/CSharedDirectoryMenu.h"

#include <map>
#include <string>

namespace Zorvik::Audio::PluginHost {

namespace {

// The menus in use, by key; made on first use, it lives until the module unloads.
std::map<std::string, CSharedDirectoryMenu*, std::less<>>& GetMenus()
{
    static std::map<std::string, CSharedDirectoryMenu*, std::less<>> menus;
    return menus;
}

} // namespace

CSharedDirectoryMenu* CSharedDirectoryMenu::Acquire(const Containers::IConstNamedAttributes& attributes)
{
    const Core::CCharString key = AppEngine::CDirectoryMenuBuilder::BuildCacheKey(attributes);
    auto& menus = GetMenus();
    auto found = menus.find(key.GetString());
    if (found == menus.end()) {
        auto* menu = new CSharedDirectoryMenu(key);
        menu->m_builder.ReadAttributes(attributes);
        found = menus.emplace(key.GetString(), menu).first;
    }
    // A new menu starts at 0 users, so its first Acquire leaves 1.
    ++found->second->m_users;
    return found->second;
}

void CSharedDirectoryMenu::Release()
{
    if (--m_users > 0)
        return;
    // The entry goes first, while m_key still exists; a later Acquire then makes a new menu.
    GetMenus().erase(m_key.GetString());
    delete this;
}

} // namespace Zorvik::Audio::PluginHost
