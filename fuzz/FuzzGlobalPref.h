/*
 * A default-constructed CPrefSettings is ready to use: it points the settings at paths inside the
 * process's folder, then initializes them with made-up parameter lists. Its text form goes through
 * an XML document, and a failed write or save aborts the run. The folder belongs to the whole
 * process, so all instances name the same settings file.
 */
#pragma once

// Global settings over "global.pref" in the process's folder, for five input and three output
// parameters: what the settings target and the seed writer share.
#include "FuzzSupport.h"

#include "Zorvik/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include <memory>
#include <string>
#include <vector>

namespace ZorvikFuzz {

using Zorvik::Audio::Plugin::CAudioPluginDefaultSettings;
using Zorvik::Audio::Plugin::CAudioPluginFilePathsBase;
using Zorvik::DataModel::Objects::CParamInfo;
using Zorvik::DataModel::Objects::IConstParamInfo;

class CPrefParamInfos : public Zorvik::Containers::IConstVector<IConstParamInfo> {
public:
    explicit CPrefParamInfos(int count)
    {
        // With count 5 the first argument runs 0, 1, 2, 0, 1 and the third 1.0 to 5.0, so
        // neighbouring parameters differ.
        for (int i = 0; i < count; ++i)
            m_infos.push_back(std::make_unique<CParamInfo>(i % 3, -1.0, 1.0 + i, 0.0));
    }
    int GetCount() const override { return static_cast<int>(m_infos.size()); }
    // The index is not checked and must be from 0 to GetCount() - 1; the list keeps ownership.
    const IConstParamInfo* GetAt(int index) const override { return m_infos[index].get(); }

private:
    std::vector<std::unique_ptr<CParamInfo>> m_infos;
};

class CPrefPaths : public CAudioPluginFilePathsBase {
public:
    CPrefPaths()
    {
        m_dataFolder = ZorvikFuzz::Folder().PathOf("data").c_str();
        m_defaultSkinFile = ZorvikFuzz::Folder().PathOf("data/Skins/default.xml").c_str();
        m_globalSettingsFile = ZorvikFuzz::Folder().PathOf("global.pref").c_str();
    }
};

struct CPrefSettings {
    CPrefSettings() : settings(&paths) { settings.Initialize(CPrefParamInfos(5), CPrefParamInfos(3)); }
    std::string Text() const
    {
        Zorvik::Serialization::CXmlDataObject document("GlobalSettings", 0);
        FUZZ_CHECK(settings.SerializeTo(document), "the settings write");
        char* text = nullptr;
        FUZZ_CHECK(document.SaveToText(&text), "the settings save as text");
        return ZorvikFuzz::TakeText(text);
    }
    // Must stay above settings, which is constructed with its address: members are built in this
    // order and destroyed in reverse.
    CPrefPaths paths;
    CAudioPluginDefaultSettings settings;
};

} // namespace ZorvikFuzz
