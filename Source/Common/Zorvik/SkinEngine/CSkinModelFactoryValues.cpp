// The MODEL elements of plain values: PARAM, CURVE, SURFACE, STRING and PROPERTY.
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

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
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/ModelElementSteps.h"

#include <type_traits>

namespace Zorvik::AppEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace DM = DataModel::Objects;

// Runs the script on every change of the parameter's value. The model owns the command and
// the connector, and disconnects the connector before it frees anything.
void ConnectValueChangedScript(CSkinModelFactory& factory, DM::CCaptureParam& param, const char* id,
                               const char* script)
{
    IAppScriptEngine* engine = factory.GetScriptEngine();
    if (engine == nullptr)
        return;
    const CSkinParser* parser = factory.GetParser();
    const CTextSource source =
        parser != nullptr ? parser->GetAttributeSource("on_value_changed_script") : CTextSource();
    Core::ICommand* command = engine->CreateScriptCommand(script, id, source);
    if (command == nullptr)
        return;
    ISkinModel& model = *factory.GetModel();
    AddOwnedObject(model, command);
    model.AddDisconnectable(new CEventConnector(param.GetValueChangedEvent(), command), true);
}

// The axes of curves and surfaces, each described under its prefix.
template <class Info> bool DescribeAxes(CSkinModelFactory& factory, Info& info, const IConstNamedAttributes& attributes,
                                        const char* elementName)
{
    bool result = DescribeParam(factory, WritableParamInfo(info.GetXInfo()), attributes, "x_", elementName);
    result = DescribeParam(factory, WritableParamInfo(info.GetYInfo()), attributes, "y_", elementName) && result;
    if constexpr (requires { info.GetZInfo(); })
        result = DescribeParam(factory, WritableParamInfo(info.GetZInfo()), attributes, "z_", elementName) && result;
    return result;
}

// A curve or surface, flat at the default of its last axis until something writes it.
template <class Object>
bool CreateFunctionObject(CSkinModelFactory& factory, const IConstNamedAttributes& attributes, const char* emptyIdMessage,
                          const char* elementName)
{
    bool failed = false;
    const char* id = UsedElementId(factory, attributes, emptyIdMessage, failed);
    if (id == nullptr)
        return !failed;
    auto* object = new Object;
    auto& info = object->GetWritableInfo();
    bool result = ParseObjectInfoAttributes(info, attributes, nullptr, factory.GetMessageLog());
    result = DescribeAxes(factory, info, attributes, elementName) && result;
    if constexpr (std::is_same_v<Object, DM::CCaptureCurve>) {
        object->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
        result = factory.GetModel()->AddCurve(id, object, factory.GetUsedObjects(), true) && result;
    } else {
        object->SetValue(Math::CConstantBinaryFunction(info.GetZInfo().GetDefaultValue()));
        result = factory.GetModel()->AddSurface(id, object, factory.GetUsedObjects(), true) && result;
    }
    factory.ApplyPersistenceFlags(id, attributes);
    return result;
}

} // namespace

bool CSkinModelFactory::CreateParam(const Attributes& attributes)
{
    bool failed = false;
    const char* id = UsedElementId(*this, attributes, "Cannot create parameter, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    auto* param = new DM::CCaptureParam;
    const bool described = DescribeParam(*this, param->GetWritableInfo(), attributes, nullptr, "PARAM");
    param->SetValue(param->GetInfo().GetDefaultValue());
    if (!GetModel()->AddCaptureParam(id, param, GetUsedObjects(), true))
        return false;
    ApplyPersistenceFlags(id, attributes);
    if (!described)
        return false;
    const char* script = attributes.GetAttribute("on_value_changed_script");
    if (script != nullptr && !IsReportBuild())
        ConnectValueChangedScript(*this, *param, id, script);
    return true;
}

bool CSkinModelFactory::CreateCurve(const Attributes& attributes)
{
    return CreateFunctionObject<DM::CCaptureCurve>(*this, attributes, "Cannot create curve, id field is empty.", "CURVE");
}

bool CSkinModelFactory::CreateSurface(const Attributes& attributes)
{
    return CreateFunctionObject<DM::CCaptureSurface>(*this, attributes, "Cannot create surface, id field is empty.", "SURFACE");
}

bool CSkinModelFactory::CreateString(const Attributes& attributes)
{
    bool failed = false;
    const char* id = UsedElementId(*this, attributes, "Cannot create string, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    auto* text = new DM::CCaptureString;
    const char* initial = attributes.GetAttribute("default");
    text->GetWritableInfo().SetDefaultValue(initial != nullptr ? initial : "");
    const bool described = ParseObjectInfoAttributes(text->GetWritableInfo(), attributes, nullptr, GetMessageLog());
    text->SetValue(text->GetInfo().GetDefaultValue());
    GetModel()->AddString(id, text, GetUsedObjects(), true);
    ApplyPersistenceFlags(id, attributes);
    return described;
}

bool CSkinModelFactory::CreateProperty(const Attributes& attributes)
{
    bool failed = false;
    const char* id = UsedElementId(*this, attributes, "Cannot create property, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    ISkinModel& model = *GetModel();
    auto* property = new DM::CCaptureCustomProperty(model.GetCustomPropertyInitFactory());
    const bool described = ParseObjectInfoAttributes(property->GetWritableInfo(), attributes, nullptr, GetMessageLog());
    model.AddCustomProperty(id, property, GetUsedObjects(), true);
    ApplyPersistenceFlags(id, attributes);
    return described;
}

} // namespace Zorvik::AppEngine
