/*
 * Loads a file and hands its contents to a plug-in as its state chunk. Read keeps the raw text and
 * makes the chunk from it: a preset-like document is reprinted with its own path added, and
 * anything else, even text that is not XML, goes on byte for byte for the plug-in to judge. GiveTo
 * sends that chunk, so a successful Read has to come first. After a refusal, TellRefused parses
 * the raw text again to find a reason.
 */
#include "EditorPicture/StateFile.h"

#include "VSTPlugin/VstTestHost.h"

#include "Platform/System/FileSystem.h"
#include "Platform/System/RegularFiles.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ZorvikEditorPicture {

namespace {

namespace Vst2 = Platform::Vst2;

// The root of a state of the product's plug-ins, and what a session's state has and a preset
// file has not.
constexpr const char* kStateRoot = "Preset";
constexpr const char* kProgramName = "progName";
constexpr const char* kPresetPath = "currentPresetFilePath";

std::string DescribeReading(Platform::EFileReading reading, const char* path)
{
    switch (reading) {
    case Platform::EFileReading::kNotOpened:
        return Platform::PathExists(path) ? "it cannot be opened" : "there is no such file";
    case Platform::EFileReading::kNotRegular:
        return Platform::IsDirectory(path) ? "it is a folder" : "it is not a regular file (a FIFO, a device or a socket)";
    case Platform::EFileReading::kTooLarge:
        return "it is larger than " + std::to_string(Zorvik::Serialization::CXmlDataObject::kMaxFileBytes) +
               " bytes, far more than a state";
    // Read words an empty file itself, so kRead does not reach this switch from there.
    case Platform::EFileReading::kFailed:
    case Platform::EFileReading::kRead:
        break;
    }
    return "it cannot be read";
}

} // namespace

bool CStateFile::Read(const char* path)
{
    m_path = path;
    const Platform::EFileReading reading =
        Platform::ReadRegularFile(path, Zorvik::Serialization::CXmlDataObject::kMaxFileBytes, m_text);
    if (reading != Platform::EFileReading::kRead || m_text.empty()) {
        std::fprintf(stderr, "cannot take the state in %s: %s\n", path,
                     m_text.empty() && reading == Platform::EFileReading::kRead ? "the file is empty"
                                                                                 : DescribeReading(reading, path).c_str());
        return false;
    }
    // The file's bytes are the default chunk. Each early return below leaves them as they are and
    // still reports success.
    m_chunk = m_text;
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* root = document.Parse(m_text.data(), m_text.size()) == tinyxml2::XML_SUCCESS
                                           ? document.RootElement()
                                           : nullptr;
    // Either attribute marks a session's state, which keeps the path it already has or lacks.
    if (root == nullptr || std::strcmp(root->Name(), kStateRoot) != 0 || root->Attribute(kProgramName) != nullptr ||
        root->Attribute(kPresetPath) != nullptr)
        return true;
    // With an error code, absolute reports failure instead of throwing. The preset then goes over
    // without a path, and m_presetName is not set from it.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        return true;
    // The path is tidied as text, without following symbolic links: "../b/Warm.xml" read from
    // /home/a becomes "/home/b/Warm.xml", and the preset name below is "Warm".
    document.RootElement()->SetAttribute(kPresetPath, full.lexically_normal().c_str());
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero, so a reprinted chunk ends in a zero byte, while a
    // chunk taken straight from the file has only the file's bytes.
    m_chunk.assign(printer.CStr(), static_cast<std::size_t>(printer.CStrSize()));
    m_presetName = full.stem().string();
    return true;
}

bool CStateFile::GiveTo(ZorvikTest::CVstTestHost& host)
{
    // The product's plug-ins answer whether they took the chunk: one that is not their state
    // changes nothing, and an editor drawn without it would show what was not asked for.
    if (host.Dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(m_chunk.size()), m_chunk.data()) == 0) {
        TellRefused();
        return false;
    }
    if (!m_presetName.empty())
        std::printf("Took the preset \"%s\" from %s\n", m_presetName.c_str(), m_path.c_str());
    else
        std::printf("Took the state in %s\n", m_path.c_str());
    return true;
}

void CStateFile::TellRefused() const
{
    tinyxml2::XMLDocument document;
    // This general reason stands when the text parses and has the expected root, since the file
    // itself then shows no cause.
    std::string why = "the plug-in refused it";
    if (document.Parse(m_text.data(), m_text.size()) != tinyxml2::XML_SUCCESS || document.RootElement() == nullptr)
        why = "it is neither a preset nor a state: its text is not XML";
    else if (std::strcmp(document.RootElement()->Name(), kStateRoot) != 0)
        why = std::string("it is neither a preset nor a state: its root element is <") + document.RootElement()->Name() +
              ">, where theirs is <" + kStateRoot + ">";
    std::fprintf(stderr, "the plug-in did not take the state in %s: %s\n", m_path.c_str(), why.c_str());
}

} // namespace ZorvikEditorPicture
