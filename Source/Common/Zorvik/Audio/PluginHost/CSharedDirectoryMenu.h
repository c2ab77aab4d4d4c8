#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/GUI/CMenu.h"
#include "Zorvik/SkinEngine/UI/CDirectoryMenuBuilder.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Audio::PluginHost {

// The "Select" menu of the files in some folders, shared by every slot whose settings name the
// same folders, file types and roots, and destroyed with its last user. The skin's thread
// alone uses the menus.
class CSharedDirectoryMenu {
public:
    CSharedDirectoryMenu(const CSharedDirectoryMenu&) = delete;
    CSharedDirectoryMenu& operator=(const CSharedDirectoryMenu&) = delete;

    // The menu of the settings' key for one more user, made from "directories", "file_types"
    // and "root_path" when nobody uses it yet. The user releases it.
    static CSharedDirectoryMenu* Acquire(const Containers::IConstNamedAttributes& attributes);
    void Release();

    GUI::IMenu& GetMenu() { return m_menu; }
    AppEngine::CDirectoryMenuBuilder& GetBuilder() { return m_builder; }
    const Core::CCharString& GetKey() const { return m_key; }

private:
    explicit CSharedDirectoryMenu(const Core::CCharString& key) : m_key(key) {}
    ~CSharedDirectoryMenu() = default;

    Core::CCharString m_key;
    GUI::CMenu m_menu{"Select"};
    // Declared after the menu it fills, gone before it.
    AppEngine::CDirectoryMenuBuilder m_builder{m_menu};
    int m_users = 0;
};

} // namespace Zorvik::Audio::PluginHost
