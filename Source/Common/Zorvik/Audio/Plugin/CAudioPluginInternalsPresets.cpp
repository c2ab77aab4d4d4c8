// The presets of the plug-in internals: factory presets from the data folder, user presets
// grouped in banks by their top-level folders, the current preset and the program name.
#include "Platform/System/RegularFiles.h"
#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/System/CSortedDirectoryWalker.h"
#include "Zorvik/System/CVisitedFolders.h"
#include "Zorvik/System/ErrorOutput.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

// Keeps one numbering over two preset lists: factory presets take the indexes from 0, user presets
// follow them. A rescan walks the user folder, rebuilds the list, its menu tree and the bank
// starts, then finds the current preset again by its path, as indexes may have shifted. Loading
// and saving set the current path before the state is read or written, and put the former
// selection back when that fails. Selection, lists and bank starts are shared under m_presetsLock,
// which has to allow the same thread to take it again, since methods that hold it call others that
// lock it.
constexpr const char* kPresetExtension = ".preset";

Core::CCharString JoinPresetPath(const char* folder, const char* name)
{
    Core::CCharString path(folder);
    System::AppendPathComponent(path, name);
    return path;
}

// The comparison includes the dot and is case-sensitive, so "Pad.preset" is listed and
// "Pad.PRESET" is not. The extension comes back as an array the caller has to free, or null, hence
// the unique_ptr.
bool HasPresetExtension(const char* name)
{
    const std::unique_ptr<char[]> extension(System::GetFileExtension(name));
    return extension != nullptr && std::strcmp(extension.get(), kPresetExtension) == 0;
}

// The problem text brings its own ": " at the front, so it is appended to the path without a
// separator.
void TellRefusedPreset(const char* path, const std::string& problem)
{
    System::WriteErrorLine(("Preset " + std::string(path) + problem).c_str(), Core::kMessageWarning, path);
}

// Says why a preset file was not read, when it was there: anything but a regular file of at
// most the bound, which a FIFO or a file without end would hold the loading thread past.
void TellUnreadPreset(const char* path, Platform::EFileReading reading)
{
    std::string problem;
    if (reading == Platform::EFileReading::kNotRegular)
        problem = ": not a regular file";
    else if (reading == Platform::EFileReading::kTooLarge)
        problem = ": file larger than " + std::to_string(Serialization::CXmlDataObject::kMaxFileBytes) + " bytes";
    else if (reading == Platform::EFileReading::kFailed)
        problem = ": file cannot be read";
    else
        return;
    TellRefusedPreset(path, problem);
}

// A presets folder is read whole as each instance is made, into a menu: a link to "/" in it would
// have every instance walk the whole file system. Far more than a menu can show, and the walk
// lists nothing past them.
constexpr int kMaxPresetDepth = 16;
constexpr int kMaxPresetFolders = 4096;
constexpr int kMaxPresets = 16384;

// Says what a walk left out, once for each presets folder: every instance walks the same.
void TellPresetsLeftOut(const char* folder, bool tooDeep, bool tooMany)
{
    static std::mutex lock;
    static std::set<std::string> told;
    {
        // The lock covers only the look-up in the set; the line is built and written after it is
        // released. Inserting tells whether the folder was already there, so a second instance
        // scanning the same folder returns here.
        const std::lock_guard<std::mutex> guard(lock);
        if (!told.insert(folder).second)
            return;
    }
    std::string line = "Presets folder " + std::string(folder) + ": ";
    if (tooDeep)
        line += "folders more than " + std::to_string(kMaxPresetDepth) + " levels deep are not listed";
    if (tooDeep && tooMany)
        line += "; ";
    if (tooMany)
        line += "the listing stops at " + std::to_string(kMaxPresetFolders) + " folders or " +
                std::to_string(kMaxPresets) + " presets";
    System::WriteErrorLine(line.c_str());
}

// The document of a preset file, refused unless it parses and its root is "Preset".
bool LoadPresetDocument(const char* path, Serialization::CXmlDataObject& document)
{
    if (path == nullptr)
        return false;
    // The file is read once, and both the check and the final load work on this text, so they
    // cannot see two different states of the file.
    std::string text;
    const Platform::EFileReading reading =
        Platform::ReadRegularFile(path, Serialization::CXmlDataObject::kMaxFileBytes, text);
    if (reading != Platform::EFileReading::kRead) {
        TellUnreadPreset(path, reading);
        return false;
    }
    // A file that is no preset is named too: the plug-in starts without it, and nothing else
    // would say why.
    tinyxml2::XMLDocument check;
    if (check.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        TellRefusedPreset(path, text.empty() ? ": not a preset (the file is empty)"
                                             : ": not a preset (no well-formed XML: line " +
                                                   std::to_string(check.ErrorLineNum()) + ")");
        return false;
    }
    const tinyxml2::XMLElement* root = check.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "Preset") != 0) {
        TellRefusedPreset(path, root == nullptr ? ": not a preset (no element in it)"
                                                : ": not a preset (its root is <" + std::string(root->Name()) + ">)");
        return false;
    }
    // Parsed a second time, now into the caller's document: the first parse served only to find
    // the reason for a refusal and is thrown away.
    return document.LoadFromText(text.data(), text.size());
}

const Containers::IConstNamedAttributes* AsContext(const Containers::CNamedAttributes& attributes)
{
    return &attributes;
}

} // namespace

// One object serves a whole walk and is handed down by reference, so the counts and the visited
// folders cover the entire tree and not each folder by itself.
struct CAudioPluginInternalsBase::CPresetScan {
    System::CVisitedFolders visited;
    int folders = 0;
    int presets = 0;
    // Folders below the deepest level listed were passed over.
    bool tooDeep = false;
    // The walk stopped at its count of folders or presets.
    bool tooMany = false;
};

// The list is expected to be empty on entry: bank starts are computed from the number of presets
// found in this walk, while preset indexes come from the size of the list. The two agree only when
// both start at zero.
void CAudioPluginInternalsBase::ScanPresets(const char* folder, Containers::Folder<int>& node, PresetFiles& list,
                                            int baseIndex, std::vector<int>* bankStarts)
{
    CPresetScan scan;
    ScanPresetFolder(folder, node, list, baseIndex, bankStarts, scan, 0);
    if (scan.tooDeep || scan.tooMany)
        TellPresetsLeftOut(folder, scan.tooDeep, scan.tooMany);
}

// Lists subfolders before the folder's own files, so the presets of a top-level folder lie next to
// each other in the list and a bank can be described by its start alone. Returns how many presets
// were added at this level and below, which the caller uses to place the next bank.
int CAudioPluginInternalsBase::ScanPresetFolder(const char* folder, Containers::Folder<int>& node, PresetFiles& list,
                                                int baseIndex, std::vector<int>* bankStarts, CPresetScan& scan,
                                                int depth)
{
    if (folder == nullptr || *folder == '\0')
        return 0;
    // The folder the walk starts in; the others were entered before they are scanned.
    scan.visited.Enter(folder);
    int found = 0;
    System::CSortedDirectoryWalker walker(folder, 1);
    for (walker.MoveToBegin(); !walker.IsAtEnd() && !scan.tooMany; walker.MoveNext()) {
        const char* name = walker.GetValue();
        if (!walker.IsFolder() || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // The starting folder has depth 0, so folders at level 16 still have their files listed
        // and only what lies below them is dropped. Leaving the loop at the first such folder
        // loses nothing more, as its siblings are just as deep.
        if (depth >= kMaxPresetDepth) {
            scan.tooDeep = true;
            break;
        }
        // A link to a folder of this walk, or to one it listed before, is passed over.
        const Core::CCharString path = JoinPresetPath(folder, name);
        // Entered before it is counted, so a repeated link does not use up the folder limit.
        if (!scan.visited.Enter(path.GetString()))
            continue;
        // Folder 4096 is still listed and the next one ends the walk. The flag stops the folder
        // loops of the levels above as well, though each of them still goes on to its own files.
        if (++scan.folders > kMaxPresetFolders) {
            scan.tooMany = true;
            break;
        }
        Containers::Folder<int>& child = node.AddSubFolder(name);
        // Recorded before descending, when the count found so far is the position of the folder's
        // first preset. A folder without presets gets the same start as the bank after it, which
        // makes it an empty bank that still keeps its number.
        if (bankStarts != nullptr)
            bankStarts->push_back(baseIndex + found);
        // Passing null for the bank starts makes banks of the top-level folders alone; presets
        // deeper down belong to the bank of the top-level folder above them.
        found += ScanPresetFolder(path.GetString(), child, list, baseIndex, nullptr, scan, depth + 1);
    }
    bool firstFile = true;
    // The same walker is run from its beginning again, this time for files.
    for (walker.MoveToBegin(); !walker.IsAtEnd(); walker.MoveNext()) {
        const char* name = walker.GetValue();
        if (walker.IsFolder() || !HasPresetExtension(name))
            continue;
        if (++scan.presets > kMaxPresets) {
            scan.tooMany = true;
            break;
        }
        // Presets lying loose in the top folder form one last bank, opened only if there is at
        // least one.
        if (bankStarts != nullptr && firstFile)
            bankStarts->push_back(baseIndex + found);
        firstFile = false;
        auto preset = std::make_unique<CXMLPresetFile>();
        preset->SetOwner(this);
        const int position = static_cast<int>(list.size());
        preset->SetFile(baseIndex + position, JoinPresetPath(folder, name).GetString());
        list.push_back(std::move(preset));
        // The tree holds positions in this list, while the preset itself knows its index over both
        // lists. With 10 factory presets, the third user preset has position 2 in the tree and
        // index 12.
        node.AddItem(position);
        ++found;
    }
    return found;
}

// Destroys and recreates the user preset objects, so a pointer to one of them does not outlive
// this call. The factory list is left as it is.
void CAudioPluginInternalsBase::RescanUserPresets()
{
    {
        const Core::CAutoLock guard(m_presetsLock);
        m_userPresets.clear();
        m_userTree.Clear();
        m_bankStarts.clear();
        const int factoryCount = static_cast<int>(m_factoryPresets.size());
        ScanPresets(m_staticSettings->GetDataPaths()->GetUserPresetsFolder(), m_userTree, m_userPresets, factoryCount,
                    &m_bankStarts);
        // Cleared under the same hold of the lock that emptied the list, as it may have pointed to
        // a preset just destroyed.
        m_defaultPreset = nullptr;
        // Looks at the items of the given tree and not at its subfolders, so a "Default" preset
        // inside a bank folder does not count. The user's tree is searched first and wins over the
        // factory one.
        auto findDefault = [&](const Containers::Folder<int>& tree, PresetFiles& list) {
            for (int i = 0; i < tree.GetItemsCount() && m_defaultPreset == nullptr; ++i) {
                CXMLPresetFile* preset = list[static_cast<std::size_t>(tree.GetItemAt(i))].get();
                if (std::strcmp(preset->GetName(), "Default") == 0)
                    m_defaultPreset = preset;
            }
        };
        findDefault(m_userTree, m_userPresets);
        if (m_defaultPreset == nullptr)
            findDefault(m_factoryTree, m_factoryPresets);
    }
    UpdateCurrentPresetIndex();
}

// Compares paths as exact text, so the current path has to be spelled as the scan builds it. A
// file outside both lists gives -1, and SetCurrentPresetIndex then names the program after the
// file.
void CAudioPluginInternalsBase::UpdateCurrentPresetIndex()
{
    int index = -1;
    {
        const Core::CAutoLock guard(m_presetsLock);
        if (m_currentPresetPath.GetLength() > 0) {
            const int factoryCount = static_cast<int>(m_factoryPresets.size());
            for (int i = 0; i < factoryCount && index < 0; ++i) {
                if (std::strcmp(m_factoryPresets[static_cast<std::size_t>(i)]->GetPath(), m_currentPresetPath.GetString()) == 0)
                    index = i;
            }
            for (std::size_t i = 0; i < m_userPresets.size() && index < 0; ++i) {
                if (std::strcmp(m_userPresets[i]->GetPath(), m_currentPresetPath.GetString()) == 0)
                    index = factoryCount + static_cast<int>(i);
            }
        }
    }
    SetCurrentPresetIndex(index);
}

// Derives name and bank from the index and notifies even if nothing changed. An index past both
// lists is stored, but leaves name and bank as they were.
void CAudioPluginInternalsBase::SetCurrentPresetIndex(int index)
{
    {
        const Core::CAutoLock guard(m_presetsLock);
        const int factoryCount = static_cast<int>(m_factoryPresets.size());
        const int userCount = static_cast<int>(m_userPresets.size());
        m_currentPresetIndex = index;
        // A chain: a negative index must never be taken for a factory preset.
        if (index < 0) {
            // Without a path the program name is kept, as there is nothing to derive a new one
            // from.
            m_programBank = 0;
            if (m_currentPresetPath.GetLength() > 0)
                m_programName = Core::CCharString(System::GetFileNameWithoutExtension(m_currentPresetPath.GetString()), true);
        } else if (index < factoryCount) {
            m_programBank = 0;
            m_programName = m_factoryPresets[static_cast<std::size_t>(index)]->GetName();
        } else if (index - factoryCount < userCount) {
            m_programName = m_userPresets[static_cast<std::size_t>(index - factoryCount)]->GetName();
            int bank = 0;
            // Counts the banks starting at or before the index, which relies on the starts being
            // in ascending order. With 10 factory presets and starts 10, 14 and 15, index 14
            // passes the first two and stops at 15, giving bank 2. User banks thus count from 1,
            // leaving 0 to the factory presets.
            for (int start : m_bankStarts) {
                if (start > index)
                    break;
                ++bank;
            }
            m_programBank = bank;
        }
    }
    m_presetChanged.Notify();
}

// Copies all four values under one hold of the lock, so they belong to the same selection.
CAudioPluginInternalsBase::CPresetSelection CAudioPluginInternalsBase::GetPresetSelection() const
{
    const Core::CAutoLock guard(m_presetsLock);
    return {m_programName, m_currentPresetPath, m_currentPresetIndex, m_programBank};
}

// Does not notify; callers do that afterwards, once the selection is final.
void CAudioPluginInternalsBase::RestorePresetSelection(const CPresetSelection& selection)
{
    const Core::CAutoLock guard(m_presetsLock);
    m_programName = selection.programName;
    m_currentPresetPath = selection.path;
    m_currentPresetIndex = selection.index;
    m_programBank = selection.bank;
}

// Wraps round at both ends: one past the last preset gives the first, and any negative index gives
// the last. With no current preset (-1), stepping forward asks for 0 and stepping back asks for
// -2, which lands on the last. The lock is held through the load, so a rescan on another thread
// cannot destroy the preset meanwhile.
void CAudioPluginInternalsBase::LoadPresetByIndex(int index)
{
    const Core::CAutoLock guard(m_presetsLock);
    const int factoryCount = static_cast<int>(m_factoryPresets.size());
    const int total = factoryCount + static_cast<int>(m_userPresets.size());
    if (total == 0) {
        SetCurrentPresetIndex(-1);
        return;
    }
    if (index >= total)
        index = 0;
    else if (index < 0)
        index = total - 1;
    if (index < factoryCount)
        m_factoryPresets[static_cast<std::size_t>(index)]->Load();
    else
        m_userPresets[static_cast<std::size_t>(index - factoryCount)]->Load();
}

bool CAudioPluginInternalsBase::LoadPresetFile(const char* path, const char* context, int index)
{
    // Declared before the document, which is given a pointer to it, so that it is destroyed after
    // the document.
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("ApplicativeContext", context != nullptr ? context : "Preset");
    Serialization::CXmlDataObject document("Preset", 0);
    // Checked before the selection is touched: a refused file leaves the current preset alone and
    // notifies nobody.
    if (!LoadPresetDocument(path, document))
        return false;
    document.SetContext(const_cast<Containers::IConstNamedAttributes*>(AsContext(attributes)));
    const CPresetSelection previous = GetPresetSelection();
    {
        const Core::CAutoLock guard(m_presetsLock);
        // Has to be set before the index, because the look-up below searches for this path.
        m_currentPresetPath = path;
    }
    if (index < 0)
        UpdateCurrentPresetIndex();
    else
        SetCurrentPresetIndex(index);
    const bool read = DeSerializeFrom(document);
    // A file whose state was not read must not stay current: saving would overwrite it with
    // another state.
    if (!read)
        RestorePresetSelection(previous);
    // Needed on failure too: listeners were already told of the new preset when its index was set,
    // and now have to learn that the former one is back.
    m_presetChanged.Notify();
    return read;
}

bool CAudioPluginInternalsBase::SavePreset(const char* path, const char* context)
{
    if (path == nullptr || *path == '\0')
        return false;
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("ApplicativeContext", context != nullptr ? context : "Preset");
    Serialization::CXmlDataObject document("Preset", 0);
    document.SetContext(const_cast<Containers::IConstNamedAttributes*>(AsContext(attributes)));
    // The file names itself: the state is written with its own name and path. It is written
    // whole or not at all, and only a file that is there stays the current preset.
    const CPresetSelection previous = GetPresetSelection();
    {
        const Core::CAutoLock guard(m_presetsLock);
        m_programName = Core::CCharString(System::GetFileNameWithoutExtension(path), true);
        m_currentPresetPath = path;
    }
    // The file is not touched when the state cannot be serialised, as the second call is then
    // skipped.
    const bool saved = SerializeTo(document) && document.SaveToFile(path);
    if (!saved)
        RestorePresetSelection(previous);
    // Runs after a failure as well, and works out the index from whichever path is now current. A
    // preset saved in the user folder gets its place in the list here; one saved elsewhere ends
    // with index -1 and bank 0.
    RescanUserPresets();
    m_presetChanged.Notify();
    return saved;
}

bool CAudioPluginInternalsBase::LoadPreset(const char* path, const char* context)
{
    return LoadPresetFile(path, context, -1);
}

// Writes to the top of the user folder, where the rescan inside SavePreset looks for the default,
// and with the same "Init" context that LoadDefaultPreset reads it with. The default also becomes
// the current preset.
bool CAudioPluginInternalsBase::SaveDefaultPreset()
{
    // The user's presets folder is made by the first preset saved there.
    const char* folder = m_staticSettings->GetDataPaths()->GetUserPresetsFolder();
    System::CreateFolders(folder);
    const Core::CCharString path = JoinPresetPath(folder, "Default.preset");
    return SavePreset(path.GetString(), "Init");
}

// A missing default and one that fails to load end the same way, with the parameters' own
// defaults, so the result is true in either case.
bool CAudioPluginInternalsBase::LoadDefaultPreset()
{
    CXMLPresetFile* preset = nullptr;
    {
        const Core::CAutoLock guard(m_presetsLock);
        preset = m_defaultPreset;
    }
    if (preset == nullptr || !preset->Load("Init"))
        ResetToDefaults();
    return true;
}

// The rescan falls back to a factory preset named "Default" if there is one. If the deleted file
// was current, its path stays but its index becomes -1.
void CAudioPluginInternalsBase::DeleteDefaultPreset()
{
    const Core::CCharString path = JoinPresetPath(m_staticSettings->GetDataPaths()->GetUserPresetsFolder(), "Default.preset");
    System::RemoveFile(path.GetString());
    RescanUserPresets();
}

void CAudioPluginInternalsBase::LoadPreviousPreset()
{
    LoadPresetByIndex(GetCurrentPresetIndex() - 1);
}

void CAudioPluginInternalsBase::LoadNextPreset()
{
    LoadPresetByIndex(GetCurrentPresetIndex() + 1);
}

const char* CAudioPluginInternalsBase::GetProgramName() const
{
    const Core::CAutoLock guard(m_presetsLock);
    return m_programName.GetString();
}

const char* CAudioPluginInternalsBase::GetCurrentPresetFilePath() const
{
    const Core::CAutoLock guard(m_presetsLock);
    return m_currentPresetPath.GetString();
}

int CAudioPluginInternalsBase::GetCurrentPresetIndex() const
{
    const Core::CAutoLock guard(m_presetsLock);
    return m_currentPresetIndex;
}

int CAudioPluginInternalsBase::GetProgramBank() const
{
    const Core::CAutoLock guard(m_presetsLock);
    return m_programBank;
}

void CAudioPluginInternalsBase::SelectPresetByProgramChange(int bank, int program)
{
    if (bank < 0 || program < 0)
        return;
    // Bank starts depend on what is on disk, so they are refreshed before a user bank is looked
    // up. Bank 0 is the factory list and needs no scan.
    if (bank > 0)
        RescanUserPresets();
    // An unknown bank leaves both at 0, an empty range that no program fits into, so the request
    // is ignored.
    int start = 0;
    int end = 0;
    {
        const Core::CAutoLock guard(m_presetsLock);
        const int factoryCount = static_cast<int>(m_factoryPresets.size());
        const int total = factoryCount + static_cast<int>(m_userPresets.size());
        const int banks = static_cast<int>(m_bankStarts.size());
        if (bank == 0) {
            end = factoryCount;
        } else if (bank <= banks) {
            start = m_bankStarts[static_cast<std::size_t>(bank - 1)];
            // A bank ends where the next one starts, and the last ends with the list. With starts
            // 10, 14 and 15, bank 2 covers index 14 alone: program 0 loads it and program 1 does
            // nothing.
            end = bank < banks ? m_bankStarts[static_cast<std::size_t>(bank)] : total;
        }
    }
    // Checked here because LoadPresetByIndex would wrap an index past the end round to the first
    // preset.
    if (start + program < end)
        LoadPresetByIndex(start + program);
}

// Without host inputs the loop is skipped, and the strings, curves, surfaces and custom properties
// are still reset.
void CAudioPluginInternalsBase::ResetToDefaults()
{
    for (int i = 0; m_hostInputs != nullptr && i < m_hostInputs->GetCount(); ++i) {
        auto* param = m_hostInputs->GetAt(i);
        param->SetValue(param->GetInfo().GetDefaultValue());
    }
    ResetInputObjectsToDefaults();
}

void CAudioPluginInternalsBase::ResetInputObjectsToDefaults()
{
    // Generic, so that one body serves three factory collections; they need only share the same
    // access methods.
    auto reset = [](auto& factories) {
        for (int i = 0; i < factories.GetCount(); ++i) {
            auto& factory = factories.GetFactory(i);
            factory.SetValue(factory.GetInfo().GetDefaultValue());
        }
    };
    reset(m_inputStrings);
    reset(m_inputCurves);
    reset(m_inputSurfaces);
    ResetCustomPropertiesToDefaults();
}

void CAudioPluginInternalsBase::ResetCustomPropertiesToDefaults()
{
    // Each new value goes through the factory's initialiser, which gives it the set-up of now.
    for (int i = 0; i < m_inputCustomProperties.GetCount(); ++i) {
        auto& factory = m_inputCustomProperties.GetFactory(i);
        factory.SetValue(factory.GetInfo().GetDefaultValue());
    }
}

} // namespace Zorvik::Audio::Plugin
