/*
 * Gives the actions one way to read attributes and to read or write model values. Missing
 * attributes become empty text and missing parameters become -1, so callers need no null checks of
 * their own. The functions keep no state.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/System/PathFunctions.h"
#include "Zorvik/System/RootPaths.h"

#include <cmath>

namespace Zorvik::AppEngine::GUIActions {

Core::CCharString ReadTextAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* text = attributes.GetAttribute(name);
    return Core::CCharString(text != nullptr ? text : "");
}

void ReadRootPathAttribute(const Containers::IConstNamedAttributes& attributes, System::CRootPathList& roots)
{
    Core::CCharString text = ReadTextAttribute(attributes, "root_path");
    System::NormalizePath(text);
    System::AddRootPaths(roots, text.GetString(), ';');
}

Core::CCharString GetDefaultExtension(const Core::CCharString& fileTypes)
{
    Core::CCharStringTokenizer types(fileTypes, ';');
    types.First();
    if (types.IsAtEnd())
        return Core::CCharString("");
    Core::CCharString extension(types);
    // For "*.wav;*.aif" the first entry is "*.wav" and the result is "wav".
    extension.ReplaceAll("*.", "");
    return extension;
}

// The bounds lie one outside the int range and are excluded, because truncation still brings
// 2147483647.9 to 2147483647. The test must precede the cast, which is undefined for values that
// do not fit. Fractions go toward zero, so -0.5 gives 0, not -1.
int ToIndex(double value)
{
    // Written so that NaN fails too.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return -1;
    return static_cast<int>(value);
}

int ReadIndex(const DataModel::Objects::IConstCaptureParam* param)
{
    return param != nullptr ? ToIndex(param->GetValue()) : -1;
}

void WriteCaptured(DataModel::Objects::ICaptureParam& param, double value)
{
    param.BeginCapture();
    param.SetValue(value);
    param.EndCapture();
}

void WriteCaptured(DataModel::Objects::ICaptureString& string, const char* value)
{
    string.BeginCapture();
    string.SetValue(value);
    string.EndCapture();
}

} // namespace Zorvik::AppEngine::GUIActions
