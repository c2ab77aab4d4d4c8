#pragma once

#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Audio::Plugin {

class IPresetFileLoader;

// A ".preset" file of the presets lists, named after its file without extension. Lists keep
// these by value, so copies are plain copies.
class CXMLPresetFile : public virtual IPreset {
public:
    CXMLPresetFile() = default;
    CXMLPresetFile(const CXMLPresetFile& other) = default;
    CXMLPresetFile& operator=(const CXMLPresetFile& other) = default;
    ~CXMLPresetFile() override = default;

    const char* GetName() const override { return m_name.GetString(); }
    // Loads with the "Preset" context.
    bool Load() override { return Load(nullptr); }
    // False without an owner.
    virtual bool Load(const char* context);

    // The owner is not owned.
    void SetOwner(IPresetFileLoader* owner) { m_owner = owner; }
    void SetFile(int index, const char* path);
    const char* GetPath() const { return m_path.GetString(); }
    int GetIndex() const { return m_index; }

private:
    Core::CCharString m_path;
    Core::CCharString m_name;
    int m_index = -1;
    IPresetFileLoader* m_owner = nullptr;
};

} // namespace Zorvik::Audio::Plugin
