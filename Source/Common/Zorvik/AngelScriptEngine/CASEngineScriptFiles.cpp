// The files a module is built from. The script builder is given texts only: its own resolving
// of a path above the root never ends, and its own reading of a FIFO never returns.
#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include "Platform/System/RegularFiles.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/PathFunctions.h"

#include <angelscript/scriptbuilder.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

namespace {

// Where the directive including the file stands in the text (row and column from 1, as the
// script library counts them), its quotes as the builder reads them; false when it is not there.
bool FindIncludeDirective(const char* text, const char* include, int& row, int& column)
{
    const std::size_t length = std::strlen(include);
    int line = 1;
    const char* lineStart = text;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == '\n') {
            ++line;
            lineStart = at + 1;
            continue;
        }
        if (*at != '#' || std::strncmp(at + 1, "include", 7) != 0)
            continue;
        const char* quote = at + 8;
        while (*quote == ' ' || *quote == '\t')
            ++quote;
        if ((*quote == '"' || *quote == '\'') && std::strncmp(quote + 1, include, length) == 0 &&
            quote[1 + length] == *quote) {
            row = line;
            column = static_cast<int>(at - lineStart) + 1;
            return true;
        }
    }
    return false;
}

// The named path made absolute against the folder of the section that names it (a section
// without a folder: the current folder, as a relative path is opened) and normalised; false
// when it goes above the root.
bool ResolveNamedPath(const char* named, const char* from, Core::CCharString& path)
{
    path = named;
    System::ConvertToForwardSlashes(path);
    if (!System::IsAbsolutePath(path.GetString())) {
        const std::unique_ptr<char[]> folder(System::GetFolderPath(from != nullptr ? from : ""));
        std::string base = folder.get();
        if (!System::IsAbsolutePath(base.c_str())) {
            std::error_code error;
            base = (std::filesystem::current_path(error) / base).string();
        }
        System::MakeAbsolutePath(path, base.c_str());
    }
    return System::NormalizePathWithinRoot(path);
}

} // namespace

void CASEngine::MakeBuilder()
{
    m_builder = std::make_unique<CScriptBuilder>();
    m_builder->SetIncludeCallback(&CASEngine::IncludeFile, this);
}

int CASEngine::IncludeFile(const char* include, const char* from, CScriptBuilder*, void* param)
{
    return static_cast<CASEngine*>(param)->AddFileSection(include, from);
}

int CASEngine::AddFileSection(const char* named, const char* from)
{
    Core::CCharString path;
    if (System::IsPathTooLong(named)) {
        LogFileProblem(named, from,
                       "Refused script file: the path is longer than " + std::to_string(System::kMaxPathBytes) + " bytes");
        return -1;
    }
    if (!ResolveNamedPath(named, from, path)) {
        LogFileProblem(named, from, "Refused script file '" + std::string(named) + "': the path goes above the root");
        return -1;
    }
    std::string text;
    const Platform::EFileReading reading = Platform::ReadRegularFile(path.GetString(), kMaxScriptFileBytes, text);
    if (reading != Platform::EFileReading::kRead) {
        std::string problem = (reading == Platform::EFileReading::kNotOpened || reading == Platform::EFileReading::kNotRegular)
            ? "Failed to open script file '"
            : "Failed to load script file '";
        problem += path.GetString();
        problem += "'";
        if (reading == Platform::EFileReading::kNotRegular)
            problem += ": not a regular file";
        else if (reading == Platform::EFileReading::kTooLarge)
            problem += ": larger than " + std::to_string(kMaxScriptFileBytes) + " bytes";
        LogFileProblem(named, from, problem);
        return -1;
    }
    return AddTextSection(path.GetString(), text.c_str(), text.size(), 0);
}

int CASEngine::AddTextSection(const char* name, const char* text, std::size_t length, int lineOffset)
{
    m_sectionsBeingAdded.push_back({name, text, lineOffset});
    // A file is added whole, with its length: a zero byte in it does not end it.
    const int result = m_builder->AddSectionFromMemory(name, text, static_cast<unsigned>(length), lineOffset);
    m_sectionsBeingAdded.pop_back();
    return result;
}

void CASEngine::LogFileProblem(const char* named, const char* from, const std::string& problem)
{
    int row = 0;
    int column = 0;
    // A file named by its caller has no place of its own: the message names the file, and the
    // caller's place (a skin's SCRIPT element) stands before it.
    const char* section = "";
    // The builder asks for a section's includes while it adds that section.
    for (auto added = m_sectionsBeingAdded.rbegin(); from != nullptr && added != m_sectionsBeingAdded.rend(); ++added) {
        if (added->name != from)
            continue;
        section = from;
        if (FindIncludeDirective(added->text, named, row, column))
            row += added->lineOffset;
        break;
    }
    if (m_engine != nullptr)
        m_engine->WriteMessage(section, row, column, asMSGTYPE_ERROR, problem.c_str());
}

} // namespace Zorvik::AngelScriptEngine
