/*
 * Maps the host's flat parameter index onto the filter's separate input and output lists and
 * writes the texts for it. The name and label functions both look the parameter up through
 * GetHostParameterInfo, and handle the bypass themselves, as it has no description.
 */
#include "ZorvikExt/VSTPlugin/VSTParameterTexts.h"

#include "Platform/Vst2/Vst2Abi.h"

namespace ZorvikExt::VSTPlugin {

namespace {

void CopyParameterText(char* text, const char* value)
{
    Platform::Vst2::CopyHostText(text, value, kVSTParameterTextLength + 1);
}

} // namespace

// With 3 inputs and 2 outputs, indices 1 to 3 are the inputs, 4 and 5 the outputs, and 0 and 6
// give null.
const Zorvik::DataModel::Objects::IConstParamInfo* GetHostParameterInfo(const Zorvik::Audio::DSP::IFilter& filter, int index)
{
    const auto& inputs = filter.GetInputParams();
    const auto& outputs = filter.GetOutputParams();
    // Below 1 before any arithmetic: hosts may ask for any index, the most negative one too.
    if (index < 1)
        return nullptr;
    if (index <= inputs.GetCount())
        return inputs.GetAt(index - 1);
    const int output = index - 1 - inputs.GetCount();
    if (output >= 0 && output < outputs.GetCount())
        return outputs.GetAt(output);
    return nullptr;
}

void GetHostParameterName(const Zorvik::Audio::DSP::IFilter& filter, int index, char* text)
{
    if (text == nullptr)
        return;
    if (index == 0) {
        CopyParameterText(text, "Bypass");
        return;
    }
    const Zorvik::DataModel::Objects::IConstParamInfo* info = GetHostParameterInfo(filter, index);
    if (info == nullptr) {
        CopyParameterText(text, "Unknown");
        return;
    }
    const char* name = info->GetName() != nullptr ? info->GetName() : "";
    if (index <= filter.GetInputParams().GetCount()) {
        CopyParameterText(text, name);
        return;
    }
    // The prefix takes 4 of the 24 bytes, which leaves 19 characters of the output's name and the
    // terminator.
    char prefixed[kVSTParameterTextLength + 1] = "OUT:";
    Platform::Vst2::CopyHostText(prefixed + 4, name, kVSTParameterTextLength + 1 - 4);
    CopyParameterText(text, prefixed);
}

void GetHostParameterLabel(const Zorvik::Audio::DSP::IFilter& filter, int index, char* text)
{
    if (text == nullptr)
        return;
    const Zorvik::DataModel::Objects::IConstParamInfo* info = index == 0 ? nullptr : GetHostParameterInfo(filter, index);
    // Text is written in every case, so the host's buffer never keeps an earlier label.
    CopyParameterText(text, info != nullptr && info->GetUnit() != nullptr ? info->GetUnit() : "");
}

} // namespace ZorvikExt::VSTPlugin
