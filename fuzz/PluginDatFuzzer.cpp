// The packaged project "plugin.dat". Bytes that are no project text leave the project as it
// was; a project that loads, written out and loaded by another project, writes the same text.
#include "FuzzSupport.h"

#include "PluginsFilters/CQvyPlayerProject.h"
#include "PluginsFilters/QvyProjectCodes.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <cstdint>
#include <string>

using PluginsFilters::CQvyPlayerProject;
using ZorvikFuzz::Shown;

namespace {

// The project as text; false when it does not write.
bool ProjectText(const CQvyPlayerProject& project, std::string& text)
{
    // A new document for each call, so two texts differ only if the projects wrote different
    // content.
    Zorvik::Serialization::CXmlDataObject document("Root", 0);
    if (!project.SerializeTo(document))
        return false;
    char* saved = nullptr;
    FUZZ_CHECK(document.SaveToText(&saved), "a written project saves");
    text = ZorvikFuzz::TakeText(saved);
    return true;
}

// Decides apart from the project's own loader whether the bytes are project text: they must
// unpack, and the result must parse as XML. It does not tell whether the project accepts the
// content.
bool IsProjectText(const std::uint8_t* data, std::size_t size)
{
    Zorvik::Core::CCharString text;
    if (!PluginsFilters::ConvertPackagedProjectToText(data, size, text))
        return false;
    Zorvik::Serialization::CXmlDataObject document("Root", 0);
    return document.LoadFromText(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::string path = ZorvikFuzz::WriteInput("plugin.dat", data, size);
    CQvyPlayerProject project;
    std::string before;
    // Taken before the load, as the state a refused file is compared with.
    const bool wroteBefore = ProjectText(project, before);
    const bool loaded = project.LoadPlayerProjectFile(path.c_str());
    std::string after;
    const bool wroteAfter = ProjectText(project, after);
    if (!IsProjectText(data, size)) {
        FUZZ_CHECK(!loaded, "bytes that are no project text are refused");
        // The flags are compared too, because a project that does not write leaves its text empty.
        FUZZ_CHECK(wroteAfter == wroteBefore && after == before, "a refused file leaves the project as it was:\n" + Shown(after));
        return 0;
    }
    // Text that parses may still be refused for its content; nothing is checked then.
    if (!loaded || !wroteAfter)
        return 0;
    // The text goes into the file as it is, without packing, so the loader has to take plain text
    // too.
    const std::string writtenPath = ZorvikFuzz::Folder().WriteFile("written.dat", after);
    CQvyPlayerProject back;
    FUZZ_CHECK(back.LoadPlayerProjectFile(writtenPath.c_str()), "the project written loads:\n" + Shown(after));
    std::string again;
    // A second project is used, so nothing left from the first load can hide a value lost in
    // writing.
    FUZZ_CHECK(ProjectText(back, again) && again == after,
               "read back, the project writes the same text:\n" + Shown(after) + "\n" + Shown(again));
    return 0;
}
