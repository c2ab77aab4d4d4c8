#pragma once

#include "PluginsFilters/CQvyPlayerConfig.h"
#include "PluginsFilters/CQvyPlayerMetadata.h"
#include "Zorvik/Core/CCharString.h"

namespace PluginsFilters {

// The product's whole configuration, read from the packaged project "plugin.dat" in the
// "Resources" folder of the module's data folder, beside the scripts folder "dsp-scripts".
class CQvyPlayerProject : public virtual Zorvik::Serialization::ISerializable {
public:
    CQvyPlayerProject() = default;
    CQvyPlayerProject(const CQvyPlayerProject& other) = default;

    // Loads the packaged project of this module.
    bool LoadPlayerProject();
    // Loads a packaged project file. A file that cannot be read, or is not an XML document,
    // leaves the project as it was; a document without one of the required metadata values
    // fails, keeping the defaults and every value read.
    bool LoadPlayerProjectFile(const char* path);
    // What the last load found wrong, for the project's author: the file, or the element, the
    // attribute, its value and what is allowed; empty after a load that succeeded.
    const Zorvik::Core::CCharString& GetLoadProblem() const { return m_loadProblem; }

    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override;
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override;

    // The module's "Resources/dsp-scripts" folder, without a final separator.
    Zorvik::Core::CCharString GetScriptsFolder() const;
    // "default.cxx" when the scripts folder has it, else the native module "default.x64".
    Zorvik::Core::CCharString GetScriptFileName() const;
    Zorvik::Core::CCharString GetScriptFilePath() const;
    // The path of "plugin.dat".
    Zorvik::Core::CCharString GetProjectFilePath() const;

    CQvyPlayerMetadata metadata;
    CQvyPlayerConfig config;

private:
    void NoteFileProblem(const char* path, const char* what);

    Zorvik::Core::CCharString m_loadProblem;
};

// The script file name found in a scripts folder: "default.cxx" when it is there, else
// "default.x64".
Zorvik::Core::CCharString FindPlayerScriptFileName(const char* scriptsFolder);

} // namespace PluginsFilters
