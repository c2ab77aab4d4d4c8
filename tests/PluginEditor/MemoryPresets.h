/*
 * Holds presets in memory behind the presets-manager interface and records what is asked of it, so
 * that a test can set up lists and outcomes and read the counters afterwards. Each preset sits in
 * a flat list, while the folder trees hold only positions in that list. A preset's own index runs
 * on from the factory list into the user list, so factory presets must be added before user
 * presets. Only LoadPreset reads from disk, and nothing here raises the changed event.
 */
#pragma once

#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Audio/Plugin/IPresetsManager.h"
#include "Zorvik/Containers/Folder.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ZorvikTest {

// A plug-in's presets held in memory: factory and user lists with their folder trees, added in
// the order the plug-in scans its folders (sub-folders first). Loading a preset makes it the
// current one; preset files are files whose text begins with "<Preset". Whatever the editor
// asks is counted.
class CMemoryPresets : public Zorvik::Audio::Plugin::IPresetsManager {
public:
    using Presets = Zorvik::Containers::IConstVector<Zorvik::Audio::Plugin::IPreset>;

    class CPreset : public Zorvik::Audio::Plugin::IPreset {
    public:
        CPreset(CMemoryPresets& owner, std::string name, int index) : m_owner(owner), m_name(std::move(name)), m_index(index)
        {
        }
        const char* GetName() const override { return m_name.c_str(); }
        // onLoad runs before current is set, so a callback still sees the preset that was current
        // until then.
        bool Load() override
        {
            ++loads;
            if (m_owner.onLoad)
                m_owner.onLoad();
            m_owner.current = m_index;
            return true;
        }
        int loads = 0;

    private:
        CMemoryPresets& m_owner;
        std::string m_name;
        int m_index;
    };

    // Adds a preset below the folders of the path ("" for the root, "Bass/Sub" for a nested one).
    void AddFactory(const std::string& folders, const std::string& name) { Add(m_factory, m_factoryTree, folders, name, 0); }
    void AddUser(const std::string& folders, const std::string& name)
    {
        // User indices start after the factory ones: with three factory presets, the first user
        // preset gets index 3.
        Add(m_user, m_userTree, folders, name, static_cast<int>(m_factory.size()));
    }
    void AddUserFolder(const std::string& folders) { Folders(m_userTree, folders); }
    CPreset& Factory(int index) { return m_factory[static_cast<std::size_t>(index)]; }
    // Counts within the user list alone and without a range check: User(0) is the first user
    // preset, whatever its own index is.
    CPreset& User(int index) { return m_user[static_cast<std::size_t>(index)]; }

    const Presets& GetFactoryPresets() const override { return m_factory; }
    const Zorvik::Containers::IFolder<int>& GetFactoryPresetsTree() const override { return m_factoryTree; }
    const Presets& GetUserPresets() const override { return m_user; }
    const Zorvik::Containers::IFolder<int>& GetUserPresetsTree() const override { return m_userTree; }
    void RescanUserPresets() override { ++rescans; }
    const char* GetProgramName() const override { return name.c_str(); }
    const char* GetCurrentPresetFilePath() const override { return path.c_str(); }
    int GetCurrentPresetIndex() const override { return current; }
    void LoadPreviousPreset() override { ++previousLoads; }
    // Counts the request and runs onLoad, but leaves current where it was.
    void LoadNextPreset() override
    {
        ++nextLoads;
        if (onLoad)
            onLoad();
    }
    Zorvik::Core::IEventProvider* GetPresetChangedEvent() override { return &changed; }
    bool SavePreset(const char* file, const char*) override
    {
        // The path is recorded even when saveSucceeds is false, so a test can also see a failed
        // attempt; no file is written.
        saved.push_back(file);
        return saveSucceeds;
    }
    bool LoadPreset(const char* file, const char*) override
    {
        if (onLoad)
            onLoad();
        // A file that cannot be opened reads as empty text and so fails the prefix test, as does a
        // skin beginning with "<SKIN". A successful load leaves current unchanged.
        std::ifstream stream(file);
        std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        return text.rfind("<Preset", 0) == 0;
    }
    bool SaveDefaultPreset() override { return saveSucceeds; }
    bool LoadDefaultPreset() override { return true; }
    void DeleteDefaultPreset() override { ++defaultDeletions; }

    std::string name;
    std::string path;
    // -1 means that no preset is current.
    int current = -1;
    bool saveSucceeds = true;
    std::vector<std::string> saved;
    int rescans = 0, nextLoads = 0, previousLoads = 0, defaultDeletions = 0;
    // Runs inside every load.
    std::function<void()> onLoad;
    Zorvik::System::CMTEventProvider changed;

private:
    // The flat list, as the presets manager's vectors.
    class CList : public Zorvik::Containers::IConstVector<Zorvik::Audio::Plugin::IPreset> {
    public:
        int GetCount() const override { return static_cast<int>(items.size()); }
        const Zorvik::Audio::Plugin::IPreset* GetAt(int index) const override
        {
            // An index outside the list gives null, whereas operator[] below expects a valid one.
            return index >= 0 && index < GetCount() ? items[static_cast<std::size_t>(index)].get() : nullptr;
        }
        CPreset& operator[](std::size_t index) { return *items[index]; }
        std::size_t size() const { return items.size(); }
        // Held by pointer, so references to presets stay good while the list grows.
        std::vector<std::unique_ptr<CPreset>> items;
    };
    void Add(CList& list, Zorvik::Containers::Folder<int>& tree, const std::string& folders, const std::string& presetName,
             int base)
    {
        Zorvik::Containers::Folder<int>* folder = &Folders(tree, folders);
        // Taken before the preset is added, so it is the new one's position. The tree stores this,
        // the preset gets base + position: the second user preset after three factory ones has 1
        // in the tree and 4 as its index.
        const int position = static_cast<int>(list.size());
        list.items.push_back(std::make_unique<CPreset>(*this, presetName, base + position));
        folder->AddItem(position);
    }
    // Walks down from the root, making what is missing: "Bass/Sub" gives Sub inside Bass, and an
    // empty path has no parts and gives the root itself.
    static Zorvik::Containers::Folder<int>& Folders(Zorvik::Containers::Folder<int>& tree, const std::string& folders)
    {
        Zorvik::Containers::Folder<int>* folder = &tree;
        std::istringstream parts(folders);
        for (std::string part; std::getline(parts, part, '/');)
            folder = &SubFolder(*folder, part);
        return *folder;
    }
    static Zorvik::Containers::Folder<int>& SubFolder(Zorvik::Containers::Folder<int>& folder, const std::string& folderName)
    {
        // An existing folder of that name is used again, so presets added to the same path share
        // one folder. The casts lead from the const interface back to the changeable Folder that
        // AddSubFolder made.
        for (int i = 0; i < folder.GetSubFoldersCount(); ++i)
            if (folderName == folder.GetSubFolder(i)->GetName())
                return *dynamic_cast<Zorvik::Containers::Folder<int>*>(
                    const_cast<Zorvik::Containers::IFolder<int>*>(folder.GetSubFolder(i)));
        return folder.AddSubFolder(folderName.c_str());
    }

    CList m_factory;
    CList m_user;
    Zorvik::Containers::Folder<int> m_factoryTree{"Factory Presets"};
    Zorvik::Containers::Folder<int> m_userTree{"User Presets"};
};

} // namespace ZorvikTest
