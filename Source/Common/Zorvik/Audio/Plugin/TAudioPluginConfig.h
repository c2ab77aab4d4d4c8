#pragma once

#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/IStaticSettings.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/System/CCriticalSection.h"

namespace Zorvik::Audio::Plugin {

class IPackageInfo;

// The process's data paths (a TPaths built from the package information) and global settings.
// One is made for the process by GetInstance, with the package of the first instance that
// asks; tests make their own.
template <class TPaths>
class TAudioPluginConfig : public virtual IStaticSettings {
public:
    explicit TAudioPluginConfig(const IPackageInfo* package) : m_dataPaths(package), m_settings(&m_dataPaths) {}
    TAudioPluginConfig(const TAudioPluginConfig&) = delete;
    TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;
    ~TAudioPluginConfig() override = default;

    // Made once, thread-safely; later packages are ignored.
    static TAudioPluginConfig& GetInstance(const IPackageInfo* package)
    {
        static TAudioPluginConfig instance(package);
        return instance;
    }

    void Initialize(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) override
    {
        const Core::CAutoLock guard(m_initializeLock);
        if (m_initialized)
            return;
        m_settings.Initialize(inputs, outputs);
        m_settings.Load();
        m_initialized = true;
    }

    CAudioPluginDefaultSettings* GetDefaultSettings() override { return &m_settings; }
    const IAudioPluginDataPath* GetDataPaths() const override { return &m_dataPaths; }

private:
    System::CCriticalSection m_initializeLock;
    bool m_initialized = false;
    TPaths m_dataPaths;
    CAudioPluginDefaultSettings m_settings;
};

} // namespace Zorvik::Audio::Plugin
