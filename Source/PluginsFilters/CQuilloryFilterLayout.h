#pragma once

// Where the scripted filter keeps its entries in the host's and the editor's lists.
namespace PluginsFilters {

// Capacities: script input parameters, script output parameters and script input strings.
constexpr int kQuilloryInputParameterSlots = 48;
constexpr int kQuilloryOutputParameterSlots = 32;
constexpr int kQuilloryInputStringSlots = 16;
// "Reload", "Enable Meters" and five placeholders stand before the script's parameters.
constexpr int kQuilloryReservedParameters = 7;
constexpr int kQuilloryHostInputStrings = 18;
constexpr int kQuilloryFixedOutputStrings = 8;

// The filter's entry counts and indexes, from the script's parameter slots and the audio channels.
struct CQuilloryFilterLayout {
    int reservedParameters;   // in front of the script's input parameters: 7, or 0 when trimmed
    int inputDescriptions;    // N: script input parameter slots
    int outputDescriptions;   // M: script output parameter slots
    int audioInputs;
    int audioOutputs;

    int GetHostInputParameterCount() const { return reservedParameters + inputDescriptions; }

    // Private output parameters (the editor's): status, counts, the ranges of every parameter,
    // the level meters of every channel, then the input strings count and the source kind.
    int GetFirstInputLevelIndex() const { return 3 * (outputDescriptions + 1) + 4 * inputDescriptions; }
    int GetFirstInputLevelHoldIndex() const { return GetFirstInputLevelIndex() + 1; }
    int GetFirstOutputLevelIndex() const { return GetFirstInputLevelIndex() + 2 * audioInputs; }
    int GetFirstOutputLevelHoldIndex() const { return GetFirstOutputLevelIndex() + 1; }
    int GetStringsCountIndex() const { return GetFirstOutputLevelIndex() + 2 * audioOutputs; }
    int GetSourceKindIndex() const { return GetStringsCountIndex() + 1; }
    int GetPrivateOutputCount() const { return GetSourceKindIndex() + 1; }

    // Output strings: 8 fixed ones, four per parameter description, one per input string name,
    // then two unnamed ones.
    int GetFirstInputStringNameIndex() const
    {
        return kQuilloryFixedOutputStrings + 4 * (inputDescriptions + outputDescriptions);
    }
    int GetOutputStringCount() const { return 4 * (inputDescriptions + outputDescriptions) + 26; }
};

} // namespace PluginsFilters
