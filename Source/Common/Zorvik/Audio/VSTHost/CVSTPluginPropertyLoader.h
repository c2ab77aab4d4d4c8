#pragma once

#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"

namespace Zorvik::Audio::VSTHost {

// Makes a VST 2 slot value from a module file: the value holds the module's plug-in (a
// shell's first), or there is no value.
class CVSTPluginPropertyLoader : public DataModel::Objects::IDynamicPropertyValueLoader {
public:
    static constexpr char ClassGUID[] = "{E7787AC0-ACF0-4D05-835B-2B2873E09513}";

    DataModel::Objects::IDynamicPropertyValue* LoadValue(
        const char* path, Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* receiver) override;
};

} // namespace Zorvik::Audio::VSTHost
