#include "PluginsFilters/CQuilloryASImpl.h"

#include "PluginsFilters/QuilloryScriptDescriptions.h"
#include "Zorvik/Core/IntToText.h"

#include <angelscript/scriptarray.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>

using namespace AngelScript;
using Zorvik::AngelScriptEngine::IASScript;
using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

int ScriptArrayLength(const CScriptArray* array)
{
    return array != nullptr ? static_cast<int>(array->GetSize()) : 0;
}

template <class T>
bool ScriptArrayValue(const CScriptArray* array, int index, T& value)
{
    if (index >= ScriptArrayLength(array))
        return false;
    value = *static_cast<const T*>(array->At(static_cast<asUINT>(index)));
    return true;
}

// Element index of a text array as a text: the element, or null past the end.
const char* ScriptArrayText(const CScriptArray* array, int index)
{
    if (index >= ScriptArrayLength(array))
        return nullptr;
    return static_cast<const std::string*>(array->At(static_cast<asUINT>(index)))->c_str();
}

CCharString MakeNumberedName(const char* prefix, int index)
{
    CCharString name(prefix);
    CCharString digits;
    Zorvik::Core::IntToText(index, digits);
    name.Append(digits);
    return name;
}

// Names from the script's array, the rest numbered after the prefix.
void ReadNames(const CScriptArray* names, const char* prefix, int count,
               const std::function<Zorvik::Core::CCharString&(int)>& nameAt)
{
    for (int i = 0; i < count; ++i)
    {
        const char* name = ScriptArrayText(names, i);
        nameAt(i) = name != nullptr ? CCharString(name) : MakeNumberedName(prefix, i);
    }
}

} // namespace

template <class T>
bool CQuilloryFilter::CASImpl::Evaluate(IASScript* snippet, T* result)
{
    constexpr int typeId = std::is_same_v<T, bool> ? asTYPEID_BOOL : asTYPEID_INT32;
    return snippet == nullptr || snippet->Evaluate(result, typeId, m_log);
}

template bool CQuilloryFilter::CASImpl::Evaluate<int>(IASScript*, int*);
template bool CQuilloryFilter::CASImpl::Evaluate<bool>(IASScript*, bool*);

bool CQuilloryFilter::CASImpl::Run(IASScript* snippet)
{
    return snippet == nullptr || snippet->Execute(m_log);
}

int CQuilloryFilter::CASImpl::CountOfArray(const char* declaration) const
{
    return ScriptArrayLength(static_cast<const CScriptArray*>(FindGlobal(declaration)));
}

int CQuilloryFilter::CASImpl::GetInputParametersCount() const
{
    return CountOfArray("array<double> inputParameters");
}

int CQuilloryFilter::CASImpl::GetInputStringsCount() const
{
    return CountOfArray("array<string> inputStrings");
}

int CQuilloryFilter::CASImpl::GetOutputParametersCount() const
{
    return CountOfArray("array<double> outputParameters");
}

bool CQuilloryFilter::CASImpl::GetOutputParameter(int index, double& value) const
{
    return index >= 0 && ScriptArrayValue(m_outputParameters, index, value);
}

bool CQuilloryFilter::CASImpl::CountInputParameters()
{
    m_data.inputParametersCount = std::min(m_data.inputDescriptions.GetCount(), ScriptArrayLength(m_inputParameters));
    return true;
}

bool CQuilloryFilter::CASImpl::UpdateInputParameters()
{
    if (m_inputParameters != nullptr && m_data.parameterValues != nullptr)
    {
        for (int i = 0; i < m_data.inputParametersCount; ++i)
            *static_cast<double*>(m_inputParameters->At(static_cast<asUINT>(i))) = m_data.parameterValues[i];
    }
    return Run(m_updateInputParameters.get());
}

bool CQuilloryFilter::CASImpl::UpdateInputs()
{
    CountInputParameters();
    UpdateInputParameters();
    return Run(m_updateForBlock.get());
}

void CQuilloryFilter::CASImpl::ReadDescriptions()
{
    ReadNames(static_cast<const CScriptArray*>(FindGlobal("array<string> inputStringsNames")), "S ",
              m_data.inputStringNames.GetCount(), [this](int i) -> CCharString& { return m_data.inputStringNames[i]; });

    struct {
        ParameterDescriptions& descriptions;
        const char* side;
        const char* prefix;
    } const sides[2] = {{m_data.inputDescriptions, "input", "C "}, {m_data.outputDescriptions, "output", "V "}};
    for (const auto& side : sides)
    {
        auto global = [this, &side](const char* type, const char* name) {
            const std::string declaration = std::string(type) + " " + side.side + name;
            return static_cast<const CScriptArray*>(FindGlobal(declaration.c_str()));
        };
        ParameterDescriptions& descriptions = side.descriptions;
        const int count = descriptions.GetCount();
        ReadNames(global("array<string>", "ParametersNames"), side.prefix, count,
                  [&descriptions](int i) -> CCharString& { return descriptions[i].name; });
        const CScriptArray* mins = global("array<double>", "ParametersMin");
        const CScriptArray* maxs = global("array<double>", "ParametersMax");
        const CScriptArray* defaults = global("array<double>", "ParametersDefault");
        const CScriptArray* steps = side.side[0] == 'i' ? global("array<int>", "ParametersSteps") : nullptr;
        const CScriptArray* units = global("array<string>", "ParametersUnits");
        const CScriptArray* enums = global("array<string>", "ParametersEnums");
        const CScriptArray* formats = global("array<string>", "ParametersFormats");
        for (int i = 0; i < count; ++i)
        {
            ParameterDescription& description = descriptions[i];
            description.min = 0.0;
            description.max = 1.0;
            const bool hasMin = ScriptArrayValue(mins, i, description.min);
            const bool hasMax = ScriptArrayValue(maxs, i, description.max);
            description.hasRange = hasMin || hasMax;
            description.defaultValue = description.min;
            ScriptArrayValue(defaults, i, description.defaultValue);
            if (description.hasRange && description.min == description.max)
            {
                description.hasRange = false;
                description.min = 0.0;
                description.max = 1.0;
                description.defaultValue = 0.0;
            }
            description.steps = 0;
            ScriptArrayValue(steps, i, description.steps);
            const char* unit = ScriptArrayText(units, i);
            description.unit = unit != nullptr ? unit : (description.hasRange ? "" : "%");
            const char* names = ScriptArrayText(enums, i);
            description.enums = names != nullptr ? names : "";
            // A format from a script only reaches formatting when it is a plain one.
            const char* format = ScriptArrayText(formats, i);
            description.format = format != nullptr && IsAcceptedScriptValueFormat(format) ? format : "";
        }
    }
}

} // namespace PluginsFilters
