#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>
#include <string>

namespace Zorvik::AppEngine {

std::string CSkinModelFactory::NextScriptSection(const char* path)
{
    const std::string file = path != nullptr ? path : "";
    return file + "#" + std::to_string(++m_scriptSections[file]);
}

bool CSkinModelFactory::LoadScript(const Attributes& attributes)
{
    const char* source = attributes.GetAttribute("src");
    const char* script = attributes.GetAttribute("script");
    if (source == nullptr && script == nullptr) {
        LogMessage(Core::kMessageError, "SCRIPT: missing mandatory src attribute.");
        return false;
    }
    IAppScriptEngine* engine = GetScriptEngine();
    if (engine == nullptr) {
        LogMessage(Core::kMessageWarning, "SCRIPT: current engine does not supports scripts.");
        return false;
    }
    // Scripts belong to the model that owns the collection, not to each of its items.
    if (m_parentModel != nullptr) {
        LogMessage(Core::kMessageError, "cannot use SCRIPT tag inside of a collection - tag is ignored.");
        return false;
    }
    if (m_exposedObjects != nullptr)
        AddRequiredIds(attributes);

    if (script != nullptr && *script != '\0') {
        const std::string section = NextScriptSection(m_parser->GetCurrentFile());
        return engine->LoadScriptText(section.c_str(), script, m_log, m_parser->GetAttributeSource("script"));
    }
    if (source == nullptr || *source == '\0')
        return true;
    if (System::IsPathTooLong(source)) {
        const std::string message = "SCRIPT: src is longer than " + std::to_string(System::kMaxPathBytes) + " bytes";
        LogMessage(Core::kMessageError, message.c_str());
        return false;
    }
    Core::CCharString path(m_parser->GetRootFilePath());
    System::AppendPathComponent(path, source);
    // Resolved here, before the script engine sees it: the parent of the root is no file.
    if (!System::NormalizePathWithinRoot(path)) {
        const std::string message = std::string("SCRIPT: src '") + source + "' goes above the root";
        LogMessage(Core::kMessageError, message.c_str());
        return false;
    }
    if (!IsAttributeEqual(attributes, "preprocess", "true"))
        return engine->LoadScriptFile(path.GetString(), m_log);

    char* loaded = nullptr;
    // A file that cannot be read is reported and otherwise left out.
    if (!LoadTextFile(path.GetString(), loaded, m_log))
        return true;
    const std::unique_ptr<char[]> text(loaded);
    char* output = nullptr;
    m_parser->PreprocessText(text != nullptr ? text.get() : "", output);
    const std::unique_ptr<char[]> processed(output);
    const std::string section = NextScriptSection(path.GetString());
    // Its rows are the lines of the file.
    CTextSource file;
    file.file = path.GetString();
    file.shownFile = source;
    return engine->LoadScriptText(section.c_str(), processed != nullptr ? processed.get() : "", m_log, file);
}

bool CSkinModelFactory::DeclareScriptObjectClass(const Attributes& attributes)
{
    IAppScriptEngine* engine = GetScriptEngine();
    // Without an engine there is nothing to declare the class to.
    if (engine == nullptr) {
        LogMessage(Core::kMessageWarning, "SCRIPT_OBJECT_CLASS: current engine does not supports scripts.");
        return false;
    }
    return engine->DeclareObjectClass(attributes.GetAttribute("object_id"), attributes.GetAttribute("class_name"));
}

} // namespace Zorvik::AppEngine
