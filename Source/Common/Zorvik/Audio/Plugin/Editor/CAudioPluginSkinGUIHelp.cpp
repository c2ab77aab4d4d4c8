/*
 * Shows the About box and opens the manual, the legal documents and the maker's web pages.
 * DisplayAbout first tries the dialog described by the plug-in's own about file, through
 * ShowAboutSkin, and puts together a plain message box when that reports false. The manual and the
 * legal folder both go through OpenDataFile, which resolves the path against the data folder
 * before the desktop gets it. The web pages are built from one maker address and stay closed when
 * it is empty.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/Editor/MakerInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/GUI/CenterWindow.h"
#include "Zorvik/SkinEngine/COpenUrlFunctionWrapperCommand.h"
#include "Zorvik/SkinEngine/UI/CGUISkinAboutDialog.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ShellOpen.h"

#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/AsciiCase.h"
#include "Platform/Win32/Constants.h"

#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

std::string TextOf(const char* text) { return text != nullptr ? text : ""; }

// Unlike TextOf, this replaces an empty text as well as a null one. It returns one of its two
// arguments uncopied, so the result lives only as long as that argument.
const char* OrElse(const char* text, const char* fallback) { return text != nullptr && *text != '\0' ? text : fallback; }

// The copyright line of the box. Projects often write the word or the sign into the text itself
// ("Copyright 2026 Someone"), which is then not said twice.
std::string CopyrightLine(const char* copyright)
{
    const std::string text = TextOf(copyright);
    const std::string lower = Platform::ToLowerAscii(copyright);
    if (lower.starts_with("copyright") || lower.starts_with("(c)") || lower.starts_with("\xC2\xA9"))
        return text;
    return "Copyright " + text;
}

} // namespace

void CAudioPluginSkinGUI::DisplayAbout()
{
    if (ShowAboutSkin())
        return;
    const DSP::IConstFilterProductInfo* product = m_connections.GetProductInfo();
    const std::string name = product != nullptr ? TextOf(product->GetName()) : "This Plug-in";
    std::string text = name;
    if (product != nullptr) {
        // Version and maker each bring their own punctuation and are left out whole when empty:
        // "Name (v1.2), by Maker" shrinks to "Name, by Maker" without a version.
        if (const std::string version = TextOf(product->GetVersion()); !version.empty())
            text += " (v" + version + ")";
        if (const std::string maker = TextOf(product->GetManufacturer()); !maker.empty())
            text += ", by " + maker;
    }
    // The skin's details appear only where the user may select skins. An empty name, author or
    // comment drops its whole line, label included.
    if (m_connections.GetOptions().editorOptions[kSkinSelectionOption]) {
        for (auto [label, value] : {std::pair{"\nSkin: ", m_skin.GetName()}, std::pair{"\nSkin design: ", m_skin.GetAuthor()},
                                    std::pair{"\nSkin comment: ", m_skin.GetComment()}})
            if (const std::string shown = TextOf(value); !shown.empty())
                text += label + shown;
        text += "\nBRENZ engine version: " + TextOf(m_skin.GetEngineVersion());
    }
    if (product != nullptr)
        text += "\n\n" + CopyrightLine(product->GetCopyright());
    text += "\n\n";
    text += kAboutClosingLine;
    Platform::MessageBox(GetSystemWindow(), text.c_str(), ("About " + name).c_str(),
                         Platform::MB_OK | Platform::MB_ICONINFORMATION);
}

// Returns false when there is no about file or its window cannot be made, which sends DisplayAbout
// on to the message box. True means the user has already seen and closed the dialog.
bool CAudioPluginSkinGUI::ShowAboutSkin()
{
    const IAudioPluginDataPath* paths = m_connections.GetDataPaths();
    if (paths == nullptr || !System::FileExists(paths->GetAboutFilePath()))
        return false;
    // Host scale and skin zoom are multiplied, so a host scale of 1.5 with a zoom of 1.2 gives a
    // dialog at 1.8.
    AppEngine::CGUISkinAboutDialog dialog(paths->GetAboutFilePath(), m_hostScale * m_skinZoom);
    if (const DSP::IConstFilterProductInfo* product = m_connections.GetProductInfo(); product != nullptr) {
        dialog.SetProductInfo(*product);
        dialog.SetDefine("SKIN_NAME", OrElse(m_skin.GetName(), "No Name"));
        dialog.SetDefine("SKIN_AUTHOR", OrElse(m_skin.GetAuthor(), "Unknown"));
        dialog.SetDefine("SKIN_ENGINE_VERSION", TextOf(m_skin.GetEngineVersion()).c_str());
    }
    // The dialog is kept hidden until it has been created and centred, so it does not appear in
    // one place and jump to another. RunModal then has to finish before the return, because the
    // dialog is a local object.
    dialog.Show(false);
    if (!(IsWindowOpen() ? dialog.CreateInWidget(m_skin) : dialog.Create(nullptr)))
        return false;
    GUI::CenterWindow(dialog);
    dialog.Show(true);
    dialog.RunModal(true);
    return true;
}

void CAudioPluginSkinGUI::OpenManual()
{
    OpenDataFile(m_connections.GetDataPaths() != nullptr ? m_connections.GetDataPaths()->GetManualFilePath() : "");
}

void CAudioPluginSkinGUI::OpenLegalInformation()
{
    OpenDataFile(m_connections.GetDataPaths() != nullptr ? m_connections.GetDataPaths()->GetLegalFolder() : "");
}

void CAudioPluginSkinGUI::OpenDataFile(const char* path)
{
    // Only what the plug-in installed in its data folder is handed to the desktop.
    const IAudioPluginDataPath* paths = m_connections.GetDataPaths();
    // What the desktop opens is the string GetOpenTarget returns, not the path that was passed in.
    const std::string target =
        AppEngine::COpenUrlFunctionWrapperCommand::GetOpenTarget(path, paths != nullptr ? paths->GetDataFolder() : "");
    System::ShellOpen(target.c_str(), nullptr);
}

void CAudioPluginSkinGUI::OpenWebsite()
{
    // The action is already disabled without an address, but this method can be called directly
    // too, and would then try to open a bare "/?plugin".
    if (*kMakerWebAddress != '\0')
        System::ShellOpen((std::string(kMakerWebAddress) + "/?plugin").c_str(), nullptr);
}

void CAudioPluginSkinGUI::OpenSkinsWebPage()
{
    if (*kMakerWebAddress != '\0')
        System::ShellOpen((std::string(kMakerWebAddress) + "/Skins/?plugin").c_str(), nullptr);
}

} // namespace Zorvik::Audio::Plugin
