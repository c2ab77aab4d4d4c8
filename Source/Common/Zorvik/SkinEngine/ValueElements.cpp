#include "Zorvik/SkinEngine/ValueElements.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/SkinEngine/AddOwnedObject.h"
#include "Zorvik/SkinEngine/CEventConnector.h"
#include "Zorvik/SkinEngine/CModelElementContext.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/ValueElementSteps.h"

namespace Zorvik::AppEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace DM = DataModel::Objects;

// Runs the script on every change of the parameter's value. The model owns the command and
// the connector, and disconnects the connector before it frees anything.
void ConnectValueChangedScript(const CModelElementContext& context, DM::CCaptureParam& param, const char* id,
                               const char* script)
{
    IAppScriptEngine* engine = context.GetScriptEngine();
    if (engine == nullptr)
        return;
    const CSkinParser* parser = context.GetParser();
    const char* file = parser != nullptr ? parser->GetCurrentFile() : "";
    const int line = parser != nullptr ? static_cast<int>(parser->GetCurrentLineNumber()) - 1 : 0;
    Core::ICommand* command = engine->CreateScriptCommand(script, id, file, line);
    if (command == nullptr)
        return;
    ISkinModel& model = context.GetModel();
    AddOwnedObject(model, command);
    model.AddDisconnectable(new CEventConnector(param.GetValueChangedEvent(), command), true);
}

// The axes of curves and surfaces, each described under its prefix.
template <class Info> bool DescribeAxes(const CModelElementContext& context, Info& info, const IConstNamedAttributes& attributes,
                                        const char* elementName)
{
    bool result = DescribeParam(context, WritableParamInfo(info.GetXInfo()), attributes, "x_", elementName);
    result = DescribeParam(context, WritableParamInfo(info.GetYInfo()), attributes, "y_", elementName) && result;
    if constexpr (requires { info.GetZInfo(); })
        result = DescribeParam(context, WritableParamInfo(info.GetZInfo()), attributes, "z_", elementName) && result;
    return result;
}

} // namespace

bool CreateParam(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    bool failed = false;
    const char* id = UsedElementId(context, attributes, "Cannot create parameter, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    auto* param = new DM::CCaptureParam;
    const bool described = DescribeParam(context, param->GetWritableInfo(), attributes, nullptr, "PARAM");
    param->SetValue(param->GetInfo().GetDefaultValue());
    if (!context.GetModel().AddCaptureParam(id, param, &context.GetUsedNames(), true))
        return false;
    context.ApplyPersistenceFlags(id, attributes);
    if (!described)
        return false;
    const char* script = attributes.GetAttribute("on_value_changed_script");
    if (script != nullptr && !context.IsReportBuild())
        ConnectValueChangedScript(context, *param, id, script);
    return true;
}

bool CreateCurve(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    bool failed = false;
    const char* id = UsedElementId(context, attributes, "Cannot create curve, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    auto* curve = new DM::CCaptureCurve;
    DM::CCurveInfo& info = curve->GetWritableInfo();
    bool result = ParseObjectInfoAttributes(info, attributes, nullptr, context.GetLog());
    result = DescribeAxes(context, info, attributes, "CURVE") && result;
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
    result = context.GetModel().AddCurve(id, curve, &context.GetUsedNames(), true) && result;
    context.ApplyPersistenceFlags(id, attributes);
    return result;
}

bool CreateSurface(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    bool failed = false;
    const char* id = UsedElementId(context, attributes, "Cannot create surface, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    auto* surface = new DM::CCaptureSurface;
    DM::CSurfaceInfo& info = surface->GetWritableInfo();
    bool result = ParseObjectInfoAttributes(info, attributes, nullptr, context.GetLog());
    result = DescribeAxes(context, info, attributes, "SURFACE") && result;
    surface->SetValue(Math::CConstantBinaryFunction(info.GetZInfo().GetDefaultValue()));
    result = context.GetModel().AddSurface(id, surface, &context.GetUsedNames(), true) && result;
    context.ApplyPersistenceFlags(id, attributes);
    return result;
}

bool CreateString(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    bool failed = false;
    const char* id = UsedElementId(context, attributes, "Cannot create string, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    auto* text = new DM::CCaptureString;
    const char* initial = attributes.GetAttribute("default");
    text->GetWritableInfo().SetDefaultValue(initial != nullptr ? initial : "");
    const bool described = ParseObjectInfoAttributes(text->GetWritableInfo(), attributes, nullptr, context.GetLog());
    text->SetValue(text->GetInfo().GetDefaultValue());
    context.GetModel().AddString(id, text, &context.GetUsedNames(), true);
    context.ApplyPersistenceFlags(id, attributes);
    return described;
}

bool CreateProperty(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    bool failed = false;
    const char* id = UsedElementId(context, attributes, "Cannot create property, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    ISkinModel& model = context.GetModel();
    auto* property = new DM::CCaptureCustomProperty(model.GetCustomPropertyInitFactory());
    const bool described = ParseObjectInfoAttributes(property->GetWritableInfo(), attributes, nullptr, context.GetLog());
    model.AddCustomProperty(id, property, &context.GetUsedNames(), true);
    context.ApplyPersistenceFlags(id, attributes);
    return described;
}

} // namespace Zorvik::AppEngine
