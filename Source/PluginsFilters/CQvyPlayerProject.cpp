/*
 * Locates the packaged project and its script on disk, and loads the project in stages: read the
 * bytes, convert them to text, parse the XML, then let metadata and config take their values. The
 * stages before the last work on locals, so a failure there leaves both members alone. Each
 * failure is recorded in m_loadProblem, which a load clears at its start and which gets the file's
 * path put in front.
 */
#include "PluginsFilters/CQvyPlayerProject.h"

#include "Platform/System/RegularFiles.h"
#include "PluginsFilters/QvyProjectCodes.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

#include <string>
#include <vector>

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

const char kSourceScriptName[] = "default.cxx";
const char kNativeScriptName[] = "default.x64";
// The packaged project is a small text; a larger file is not one.
constexpr std::size_t kMaxProjectFileSize = std::size_t{16} << 20;

// Only a regular file is read: a FIFO in its place would hold the host for as long as no one
// writes to it.
Platform::EFileReading ReadProjectFile(const char* path, std::vector<unsigned char>& bytes)
{
    // The platform call fills a string, while the conversion to text wants unsigned bytes, hence
    // the copy.
    std::string text;
    const Platform::EFileReading reading = Platform::ReadRegularFile(path, kMaxProjectFileSize, text);
    bytes.assign(text.begin(), text.end());
    return reading;
}

} // namespace

CCharString FindPlayerScriptFileName(const char* scriptsFolder)
{
    CCharString source(scriptsFolder);
    Zorvik::System::AppendPathComponent(source, kSourceScriptName);
    // The source script wins when both are there. The native name is returned without a check that
    // the file exists.
    return CCharString(Zorvik::System::FileExists(source.GetString()) ? kSourceScriptName : kNativeScriptName);
}

CCharString CQvyPlayerProject::GetScriptsFolder() const
{
    // Starts as null so that the delete[] below does nothing if no folder was set.
    char* dataFolder = nullptr;
    Zorvik::System::GetModuleDataFolder(dataFolder);
    CCharString folder(dataFolder);
    delete[] dataFolder;
    Zorvik::System::AppendPathComponent(folder, "Resources");
    Zorvik::System::AppendPathComponent(folder, "dsp-scripts");
    return folder;
}

CCharString CQvyPlayerProject::GetScriptFileName() const
{
    return FindPlayerScriptFileName(GetScriptsFolder().GetString());
}

CCharString CQvyPlayerProject::GetScriptFilePath() const
{
    CCharString path = GetScriptsFolder();
    // The name is looked up before the append changes path, while path is still the bare scripts
    // folder.
    Zorvik::System::AppendPathComponent(path, FindPlayerScriptFileName(path.GetString()).GetString());
    return path;
}

CCharString CQvyPlayerProject::GetProjectFilePath() const
{
    CCharString path = GetScriptsFolder();
    // Steps from ".../Resources/dsp-scripts" up to ".../Resources", where "plugin.dat" lies beside
    // the scripts folder.
    Zorvik::System::ToParentFolder(path);
    Zorvik::System::AppendPathComponent(path, "plugin.dat");
    return path;
}

bool CQvyPlayerProject::LoadPlayerProject()
{
    return LoadPlayerProjectFile(GetProjectFilePath().GetString());
}

bool CQvyPlayerProject::LoadPlayerProjectFile(const char* path)
{
    m_loadProblem = "";
    std::vector<unsigned char> bytes;
    CCharString text;
    const Platform::EFileReading reading = ReadProjectFile(path, bytes);
    if (reading == Platform::EFileReading::kNotRegular) {
        NoteFileProblem(path, " is not a regular file");
        return false;
    }
    // An empty file counts as unreadable. The 16 MB in the message is kMaxProjectFileSize, 16 <<
    // 20 or 16777216 bytes; change the two together.
    if (reading != Platform::EFileReading::kRead || bytes.empty()) {
        NoteFileProblem(path, " cannot be read (missing, empty or larger than 16 MB)");
        return false;
    }
    Zorvik::Serialization::CXmlDataObject xml("Root", 0);
    // The order matters: the conversion fills text, and || skips the parsing when it fails.
    if (!ConvertPackagedProjectToText(bytes.data(), bytes.size(), text) ||
        !xml.LoadFromText(text.GetString(), static_cast<std::size_t>(text.GetLength()))) {
        NoteFileProblem(path, " is not an XML document with the root \"Root\"");
        return false;
    }
    if (DeSerializeFrom(xml))
        return true;
    // NoteFileProblem overwrites m_loadProblem, so the reader's note is copied first and then put
    // back behind the path, as "path: note".
    const CCharString problem(m_loadProblem);
    NoteFileProblem(path, ": ");
    m_loadProblem.Append(problem);
    return false;
}

void CQvyPlayerProject::NoteFileProblem(const char* path, const char* what)
{
    m_loadProblem = path != nullptr ? path : "(no file)";
    m_loadProblem.Append(what);
}

bool CQvyPlayerProject::DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream)
{
    m_loadProblem = "";
    const bool read = metadata.ReadMetadata(stream, &m_loadProblem);
    // The config is read even when the metadata failed, so its values are kept too. Its read
    // always returns true, which leaves the result to the metadata.
    return config.DeSerializeFrom(stream) && read;
}

bool CQvyPlayerProject::SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const
{
    const bool written = metadata.SerializeTo(stream);
    return config.SerializeTo(stream) && written;
}

} // namespace PluginsFilters
