/*
 * Calls the script's optional entry points and moves values between the filter's script data and
 * the script's global arrays. An entry point the script lacks has a null snippet and counts as a
 * success. Input values are copied into the script's array before its update function runs, while
 * output values are read straight from the script's array on request. Lengths are asked of the
 * arrays on each use, since a script can resize them.
 */
#include "PluginsFilters/CQuilloryASImpl.h"

#include "PluginsFilters/QuilloryScriptDescriptionLists.h"

#include <angelscript/scriptarray.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

using namespace AngelScript;
using Zorvik::AngelScriptEngine::IASScript;
using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

// A null array counts as empty, so the loops below never reach At on a global that was not found.
int ScriptArrayLength(const CScriptArray* array)
{
    return array != nullptr ? static_cast<int>(array->GetSize()) : 0;
}

// Checks the upper end only, so callers rule out a negative index first. T has to be the array's
// element type, as At returns an untyped address.
template <class T>
bool ScriptArrayValue(const CScriptArray* array, int index, T& value)
{
    if (index >= ScriptArrayLength(array))
        return false;
    value = *static_cast<const T*>(array->At(static_cast<asUINT>(index)));
    return true;
}

} // namespace

// Without a snippet this returns true and leaves the result as it was, so the caller needs a
// default in place beforehand. T is bool or int: another type would be announced as a 32-bit
// integer.
template <class T>
bool CQuilloryFilter::CASImpl::Evaluate(IASScript* snippet, T* result)
{
    constexpr int typeId = std::is_same_v<T, bool> ? asTYPEID_BOOL : asTYPEID_INT32;
    return snippet == nullptr || snippet->Evaluate(result, typeId, m_log);
}

// The header's inline functions call Evaluate with these two types while its body is here, so
// other source files link against these instantiations.
template bool CQuilloryFilter::CASImpl::Evaluate<int>(IASScript*, int*);
template bool CQuilloryFilter::CASImpl::Evaluate<bool>(IASScript*, bool*);

bool CQuilloryFilter::CASImpl::Run(IASScript* snippet)
{
    return snippet == nullptr || snippet->Execute(m_log);
}

// The arrays' current lengths, from the globals the load found: a module's globals keep their
// addresses, and the output-data step asks on every run, so no lookup (which allocates and
// locks the engine) happens there.
int CQuilloryFilter::CASImpl::GetInputParametersCount() const
{
    return ScriptArrayLength(m_inputParameters);
}

int CQuilloryFilter::CASImpl::GetInputStringsCount() const
{
    return ScriptArrayLength(m_inputStrings);
}

int CQuilloryFilter::CASImpl::GetOutputParametersCount() const
{
    return ScriptArrayLength(m_outputParameters);
}

bool CQuilloryFilter::CASImpl::GetOutputParameter(int index, double& value) const
{
    // With three outputs, index 3 and index -1 both return false and leave the value unchanged.
    return index >= 0 && ScriptArrayValue(m_outputParameters, index, value);
}

bool CQuilloryFilter::CASImpl::CountInputParameters()
{
    // Five descriptions and an array of three elements give 3, so a counted parameter has both a
    // description and an element.
    m_data.inputParametersCount = std::min(m_data.inputDescriptions.GetCount(), ScriptArrayLength(m_inputParameters));
    return true;
}

bool CQuilloryFilter::CASImpl::UpdateInputParameters()
{
    if (m_inputParameters != nullptr && m_data.parameterValues != nullptr)
    {
        // The script may have shrunk its array since the count was taken.
        const int count = std::min(m_data.inputParametersCount, ScriptArrayLength(m_inputParameters));
        for (int i = 0; i < count; ++i)
            *static_cast<double*>(m_inputParameters->At(static_cast<asUINT>(i))) = m_data.parameterValues[i];
    }
    // Runs after the copy so that the script's function finds the new values, and also when there
    // was nothing to copy.
    return Run(m_updateInputParameters.get());
}

bool CQuilloryFilter::CASImpl::UpdateInputs()
{
    // The count comes first because the copy in the next step is limited by it.
    CountInputParameters();
    UpdateInputParameters();
    return UpdateInputParametersForBlock();
}

void CQuilloryFilter::CASImpl::ReadDescriptions()
{
    auto texts = [this](const char* name) {
        const std::string declaration = std::string("array<string> ") + name;
        const auto* array = static_cast<const CScriptArray*>(FindGlobal(declaration.c_str()));
        std::vector<const char*> list(static_cast<std::size_t>(ScriptArrayLength(array)));
        // The pointers lead into the script's own strings, so they hold only while the script
        // leaves these arrays alone.
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = static_cast<const std::string*>(array->At(static_cast<asUINT>(i)))->c_str();
        return list;
    };
    // T must match the element type named in the declaration, since the elements are read through
    // a bare cast.
    auto values = [this]<class T>(const char* type, const char* name, std::vector<T>& list) {
        const std::string declaration = std::string(type) + " " + name;
        const auto* array = static_cast<const CScriptArray*>(FindGlobal(declaration.c_str()));
        list.resize(static_cast<std::size_t>(ScriptArrayLength(array)));
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = *static_cast<const T*>(array->At(static_cast<asUINT>(i)));
    };
    ScriptDescriptionLists lists;
    lists.inputStringNames = texts("inputStringsNames");
    struct {
        ScriptDescriptionLists::Side& lists;
        const char* prefix;
    } const sides[2] = {{lists.inputs, "input"}, {lists.outputs, "output"}};
    for (const auto& side : sides)
    {
        // The prefix "output" leads to "outputParametersMin", for instance; an array that is not
        // found yields an empty list.
        const std::string prefix = side.prefix;
        side.lists.names = texts((prefix + "ParametersNames").c_str());
        values("array<double>", (prefix + "ParametersMin").c_str(), side.lists.mins);
        values("array<double>", (prefix + "ParametersMax").c_str(), side.lists.maxs);
        values("array<double>", (prefix + "ParametersDefault").c_str(), side.lists.defaults);
        side.lists.units = texts((prefix + "ParametersUnits").c_str());
        side.lists.enums = texts((prefix + "ParametersEnums").c_str());
        side.lists.formats = texts((prefix + "ParametersFormats").c_str());
    }
    values("array<int>", "inputParametersSteps", lists.inputs.steps);
    ReadScriptDescriptions(lists, m_data);
}

} // namespace PluginsFilters
