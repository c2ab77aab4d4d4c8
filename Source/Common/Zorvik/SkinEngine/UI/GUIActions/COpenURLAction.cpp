/*
 * Reads the target and application at run time, checks those that came from model strings, and
 * starts the shell with the result. Connect only binds pointers; Execute copies the texts into
 * members and records their origin, because that origin decides which checks apply. A refusal goes
 * through Warn and still ends in true, so the result does not tell a caller whether something was
 * opened.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/COpenURLAction.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/COpenUrlFunctionWrapperCommand.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"
#include "Zorvik/System/ShellOpen.h"

#include <memory>

namespace Zorvik::AppEngine::GUIActions {

namespace {

using Dictionary = IConstAppObjectsDictionary;

constexpr const char* fileManager = "explorer.exe";

} // namespace

bool COpenURLAction::Connect(IAppModelConnect& model)
{
    Core::IMessageLog* log = GetMessageLog();
    if (m_urlStringId.GetLength() > 0)
        m_urlString = Dictionary::GetConstString(model, m_urlStringId.GetString(), log, "string");
    if (m_applicationStringId.GetLength() > 0)
        m_applicationString = Dictionary::GetConstString(model, m_applicationStringId.GetString(), log, "string");
    if (m_rootPathIndexParamId.GetLength() > 0)
        m_rootPathIndexParam = Dictionary::GetConstParam(model, m_rootPathIndexParamId.GetString(), log, "parameter");
    return true;
}

void COpenURLAction::Disconnect()
{
    m_urlString = nullptr;
    m_applicationString = nullptr;
    m_rootPathIndexParam = nullptr;
}

// Asks for the target with the data folder first, then with each root in list order, and stops at
// the first non-empty answer. An empty result therefore means that no folder accepted it.
std::string COpenURLAction::GetAllowedTarget(const char* target) const
{
    char* dataFolder = nullptr;
    System::GetModuleDataFolder(dataFolder);
    // The folder text arrives as an array this method must free; the owner releases it on every
    // way out, while the raw pointer stays usable for the call below.
    const std::unique_ptr<char[]> ownedFolder(dataFolder);
    std::string allowed = COpenUrlFunctionWrapperCommand::GetOpenTarget(target, dataFolder);
    for (int root = 0; allowed.empty() && root < m_roots.GetCount(); ++root)
        allowed = COpenUrlFunctionWrapperCommand::GetOpenTarget(target, m_roots.GetValueAt(root));
    return allowed;
}

void COpenURLAction::Warn(const std::string& text) const
{
    // The log given at construction goes first, the action's own is the fallback, and with neither
    // the text is dropped.
    Core::IMessageLog* log = m_runLog != nullptr ? m_runLog : GetMessageLog();
    if (log != nullptr)
        log->LogMessage(Core::kMessageWarning, text.c_str(), 0);
}

bool COpenURLAction::Execute()
{
    if (m_urlString != nullptr) {
        m_url = m_urlString->GetValue();
        // Set here and not cleared by Disconnect: m_url keeps the string's text, so a later run
        // without the string must still check it.
        m_urlFromString = true;
    }
    if (m_applicationString != nullptr) {
        m_application = m_applicationString->GetValue();
        m_applicationFromString = true;
    }
    // Both must be empty to stop here; an application without a target is still started.
    if (m_url.GetLength() == 0 && m_application.GetLength() == 0)
        return true;
    Core::CCharString application(m_application);
    System::NormalizePath(application);
    // The whole normalised text must equal the name, so one with a folder in front of it is
    // refused. An empty text passes and means no application.
    if (m_applicationFromString && application.GetLength() > 0 && !(application == fileManager)) {
        Warn(std::string("OpenUrl: the application '") + m_application.GetString() +
             "' comes from a model string and may only be " + fileManager + ": nothing started.");
        return true;
    }
    Core::CCharString target(m_url);
    if (!m_roots.IsEmpty()) {
        System::NormalizePath(target);
        System::MakePathAbsoluteFromRoots(m_roots, target, true, ReadIndex(m_rootPathIndexParam));
    }
    // Comes after the join with the roots, so the check sees the path that would be opened, not
    // the relative text.
    if (m_urlFromString && m_url.GetLength() > 0) {
        const std::string allowed = GetAllowedTarget(target.GetString());
        if (allowed.empty()) {
            Warn(std::string("OpenUrl: '") + m_url.GetString() +
                 "' is neither a web or mail address nor a file of the plug-in's data or of the action's roots: "
                 "not opened.");
            return true;
        }
        // The shell gets the text the check returned, not the one that went into it.
        target = allowed.c_str();
    }
    System::ShellOpen(target.GetString(), application.GetString());
    return true;
}

ICustomAction* COpenURLActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    COpenURLAction::CAttributes texts;
    texts.url = ReadTextAttribute(attributes, "url");
    texts.application = ReadTextAttribute(attributes, "application");
    texts.urlStringId = ReadTextAttribute(attributes, "url_string_id");
    texts.applicationStringId = ReadTextAttribute(attributes, "application_string_id");
    texts.rootPathIndexParamId = ReadTextAttribute(attributes, "root_path_index_param_id");
    auto* action = new COpenURLAction(texts, GetMessageLog());
    ReadRootPathAttribute(attributes, action->GetRoots());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions
