#pragma once

#include "Zorvik/Containers/IConstVector.h"

namespace Zorvik::DataModel::Objects {
class IConstParamInfo;
}

namespace Zorvik::Audio::Plugin {

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

// What the plug-in internals take from the process: the global settings and the data paths.
class IStaticSettings {
public:
    // Only the first call of the process sizes and loads the global settings; the later
    // instances find them as the first one left them.
    virtual void Initialize(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                            const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) = 0;
    virtual CAudioPluginDefaultSettings* GetDefaultSettings() = 0;
    virtual const IAudioPluginDataPath* GetDataPaths() const = 0;
    virtual ~IStaticSettings() = default;
};

} // namespace Zorvik::Audio::Plugin
