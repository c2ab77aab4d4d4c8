#pragma once

#include "PluginsFilters/CQuilloryFilterLayout.h"
#include "PluginsFilters/CQuilloryTransportCache.h"
#include "Zorvik/Audio/DSP/FilterValueTypes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TDynamicVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PluginsFilters {

// What a script says about one of its input or output parameters.
struct ParameterDescription {
    double min = 0.0;
    double max = 1.0;
    double defaultValue = 0.0;
    // Inputs only: the number of distinct values, 0 for a continuous parameter.
    int steps = 0;
    // The script gave a minimum or a maximum, and the two differ.
    bool hasRange = false;
    Zorvik::Core::CCharString name;
    Zorvik::Core::CCharString unit;
    // Value names separated by ";", the first for the minimum.
    Zorvik::Core::CCharString enums;
    // The flags, width and precision of a "%f" format, as "+.2".
    Zorvik::Core::CCharString format;
};

using ParameterDescriptions = Zorvik::Core::TDynamicVector<ParameterDescription>;
using TextList = Zorvik::Core::TDynamicVector<Zorvik::Core::CCharString>;

// The record the scripted filter shares with the implementation of its script.
struct ScriptData {
    ScriptData();
    ScriptData(const ScriptData&) = delete;
    ScriptData& operator=(const ScriptData&) = delete;
    ~ScriptData();
    // Lets go of the input strings held: their owner may go before this data.
    void ReleaseInputStrings();

    std::uint32_t audioInputsCount = 0;
    std::uint32_t audioOutputsCount = 0;
    std::uint32_t auxAudioInputsCount = 0;
    std::uint32_t auxAudioOutputsCount = 0;
    bool useCustomParameters = false;
    // Host input parameters in front of the script's: 7, or 0 for a trimmed filter.
    int firstScriptParameterIndex = kQuilloryReservedParameters;
    int maxBlockSize = 0;
    int sampleBufferLength = 0;
    double sampleRate = 0.0;
    CQuilloryTransportCache transportCache;
    // Script globals of type "string": the script reads them in place.
    std::string scriptFilePath;
    std::string userDocumentsPath;
    // The host's input strings 1 and up, each held with a reference; null until the host sent one.
    std::vector<Zorvik::Audio::DSP::StringItem*> inputStringValues;
    // The current script parameter values and how many of them the script takes.
    const double* parameterValues = nullptr;
    int inputParametersCount = 0;
    ParameterDescriptions inputDescriptions;
    ParameterDescriptions outputDescriptions;
    TextList inputStringNames;
    Zorvik::Core::CCharString description;
    Zorvik::Core::CCharString name;
    Zorvik::Core::CCharString author;
    // The script is a native module rather than source.
    bool isNative = false;
};

} // namespace PluginsFilters
