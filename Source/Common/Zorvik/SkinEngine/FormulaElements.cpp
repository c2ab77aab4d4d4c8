/*
 * Creates skin objects from elements: parameters, curves and surfaces computed by a formula, and
 * parameters that read a value off a curve or surface. Both paths check the id, skip objects whose
 * name nothing uses, add the object to the model and only then queue its links. A link carries the
 * dictionary, the object, a member to call and an id, so the other objects are not looked up here.
 * The three formula elements share one template and differ in a kind structure; the value
 * parameters share another and differ in their list of references.
 */
#include "Zorvik/SkinEngine/FormulaElements.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureCurveValueParam.h"
#include "Zorvik/DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "Zorvik/DataModel/Objects/TParametrizedCaptureObject.h"
#include "Zorvik/Math/FormulaBuilders.h"
#include "Zorvik/SkinEngine/CModelElementContext.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/TConnectByRefWithIdCommand.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"
#include "Zorvik/SkinEngine/ValueElementSteps.h"

#include <memory>
#include <utility>

namespace Zorvik::AppEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace DM = DataModel::Objects;
using NamesIterator = Containers::IConstValueIterator<const char*>;

// The fallback stands in for a missing attribute only; one that is present but empty is returned
// as it is.
const char* AttributeOr(const IConstNamedAttributes& attributes, const char* name, const char* fallback)
{
    const char* value = attributes.GetAttribute(name);
    return value != nullptr ? value : fallback;
}

// What each kind of formula element differs in.
struct CFormulaParamKind {
    using Function = Math::IConstant;
    // CreateFormulaObject uses a kind through Function, emptyId, invalid, Parse, Describe and
    // Publish, so a new kind must supply all of these with matching signatures. The element name
    // is used by the kind itself, when it describes its object.
    static constexpr const char* element = "FORMULA_PARAM";
    static constexpr const char* emptyId = "Cannot create param, id field is empty.";
    static constexpr const char* invalid = "Cannot create param, invalid formula.";
    static Math::TIParametrizedFunction<Function>* Parse(const char* text, const IConstNamedAttributes&)
    {
        return Math::BuildParametrizedConstantFormula(text);
    }
    static bool Describe(const CModelElementContext& context, DM::CParametrizedCaptureParam& object,
                         const IConstNamedAttributes& attributes)
    {
        return DescribeParam(context, WritableParamInfo(object.GetInfo()), attributes, nullptr, element);
    }
    static bool Publish(ISkinModel& model, const char* id, DM::CParametrizedCaptureParam* object, ISkinModelExposure* used)
    {
        return model.AddConnectedConstParam(id, object, used, true);
    }
};

struct CFormulaCurveKind {
    using Function = Math::IFunction;
    static constexpr const char* element = "FORMULA_CURVE";
    static constexpr const char* emptyId = "Cannot create curve, id field is empty.";
    static constexpr const char* invalid = "Cannot create curve, invalid formula.";
    static Math::TIParametrizedFunction<Function>* Parse(const char* text, const IConstNamedAttributes& attributes)
    {
        // A curve's formula is written in x unless the element names another variable, as with
        // variable="t".
        return Math::BuildParametrizedFunctionFormula(text, AttributeOr(attributes, "variable", "x"));
    }
    static bool Describe(const CModelElementContext& context, DM::CParametrizedCaptureCurve& object,
                         const IConstNamedAttributes& attributes)
    {
        DM::CCurveInfo& info = object.GetWritableInfo();
        // The x result is kept and tested last, so the y axis is described even when x failed.
        // With the operands the other way round, a bad x would leave y undescribed.
        const bool x = DescribeParam(context, WritableParamInfo(info.GetXInfo()), attributes, "x_", element);
        return DescribeParam(context, WritableParamInfo(info.GetYInfo()), attributes, "y_", element) && x;
    }
    static bool Publish(ISkinModel& model, const char* id, DM::CParametrizedCaptureCurve* object, ISkinModelExposure* used)
    {
        return model.AddConnectedConstCurve(id, object, used, true);
    }
};

struct CFormulaSurfaceKind {
    using Function = Math::IBinaryFunction;
    static constexpr const char* element = "FORMULA_SURFACE";
    static constexpr const char* emptyId = "Cannot create surface, id field is empty.";
    static constexpr const char* invalid = "Cannot create surface, invalid formula.";
    static Math::TIParametrizedFunction<Function>* Parse(const char* text, const IConstNamedAttributes& attributes)
    {
        return Math::BuildParametrizedBinaryFunctionFormula(text, AttributeOr(attributes, "x_variable", "x"),
                                                            AttributeOr(attributes, "y_variable", "y"));
    }
    static bool Describe(const CModelElementContext& context, DM::CParametrizedCaptureSurface& object,
                         const IConstNamedAttributes& attributes)
    {
        DM::CSurfaceInfo& info = object.GetWritableInfo();
        bool result = DescribeParam(context, WritableParamInfo(info.GetXInfo()), attributes, "x_", element);
        // The call stands before the earlier result for the same reason as in a curve: all three
        // axes are described, and one failure makes the whole false.
        result = DescribeParam(context, WritableParamInfo(info.GetYInfo()), attributes, "y_", element) && result;
        return DescribeParam(context, WritableParamInfo(info.GetZInfo()), attributes, "z_", element) && result;
    }
    static bool Publish(ISkinModel& model, const char* id, DM::CParametrizedCaptureSurface* object, ISkinModelExposure* used)
    {
        return model.AddConnectedConstSurface(id, object, used, true);
    }
};

// Queues one binding per name the iterator lists, through the object's member for that kind.
template <class Object, class ISource>
void QueueInputs(const CModelElementContext& context, Object& object, NamesIterator* names,
                 void (Object::*connect)(const char*, ISource&))
{
    // Takes ownership of the iterator, which the formula builds anew for the caller. A null one
    // counts as an empty list.
    const std::unique_ptr<NamesIterator> owned(names);
    if (!owned)
        return;
    for (owned->MoveToBegin(); !owned->IsAtEnd(); owned->MoveNext())
        context.QueueLink(new TConnectByRefWithIdCommand<Object, ISource>(&context.GetDictionary(), &object, connect,
                                                                          owned->GetValue()));
}

// Makes one formula object. False means an empty id, an invalid formula, a refused publication or
// a failed description. True does not prove that an object exists: a valid formula whose id
// nothing uses gives true and creates nothing.
template <class Kind>
bool CreateFormulaObject(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    using Object = DM::TParametrizedCaptureObject<typename Kind::Function>;
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0') {
        context.Log(Core::kMessageError, Kind::emptyId);
        return false;
    }
    // Parsed before the used check: a wrong formula fails whether or not anything names it.
    std::unique_ptr<Math::TIParametrizedFunction<typename Kind::Function>> formula(
        Kind::Parse(AttributeOr(attributes, "formula", ""), attributes));
    if (!formula) {
        context.Log(Core::kMessageError, Kind::invalid);
        return false;
    }
    // Returning here also frees the parsed formula, still held by its unique_ptr.
    if (!context.GetUsedNames().HasName(id))
        return true;
    auto* object = new Object(formula.release());
    // A failed description does not stop the work: the object is still published and linked, and
    // the failure comes back only as the final result.
    const bool described = Kind::Describe(context, *object, attributes);
    // Publishing comes before linking because the queued commands keep the object's address. When
    // the model refuses the object, no command refers to it.
    if (!Kind::Publish(context.GetModel(), id, object, &context.GetUsedNames()))
        return false;
    context.ApplyPersistenceFlags(id, attributes);
    // Read back through the object, since release() left the local pointer empty.
    const auto& function = object->GetFormula();
    // Each name found in the formula serves as the id of its source. Plain names go to
    // ConnectParam, names used as functions of one argument to ConnectCurve and those of two to
    // ConnectSurface.
    QueueInputs(context, *object, function.BuildParameterNamesIterator(), &Object::ConnectParam);
    QueueInputs(context, *object, function.BuildFunctionParameterNamesIterator(), &Object::ConnectCurve);
    QueueInputs(context, *object, function.BuildBinaryFunctionParameterNamesIterator(), &Object::ConnectSurface);
    return described;
}

// Lets the compiler deduce the interface from the member pointer, so QueueReferences need not
// spell out a type that differs from one reference to the next.
template <class Object, class I>
TConnectCommand<Object, I>* ConnectCommand(const CModelElementContext& context, Object& object, void (Object::*member)(I*),
                                           const char* id)
{
    return new TConnectCommand<Object, I>(&context.GetDictionary(), &object, member, id);
}

// Queues the references of a value parameter in order; false at the first one missing.
template <class Object, class... References>
bool QueueReferences(const CModelElementContext& context, Object& object, const IConstNamedAttributes& attributes,
                     const char* missingMessage, References... references)
{
    // The fold over && runs from left to right and stops at the first false. If a surface value
    // has surface_id but no x_param_id, the surface link is queued, y_param_id is not examined and
    // the message is logged once. Links queued before the gap stay queued.
    const bool complete = ([&] {
        const char* id = attributes.GetAttribute(references.first);
        // Only an absent attribute counts as missing; an empty id is queued like any other.
        if (id == nullptr)
            return false;
        context.QueueLink(ConnectCommand(context, object, references.second, id));
        return true;
    }() && ...);
    if (!complete)
        context.Log(Core::kMessageError, missingMessage);
    return complete;
}

// Makes a value parameter and links it to its sources. The object enters the model before its
// references are checked, so a missing one gives false but leaves the object published.
template <class Object, class... References>
bool CreateValueParam(const CModelElementContext& context, const IConstNamedAttributes& attributes, const char* emptyId,
                      const char* missing, References... references)
{
    bool failed = false;
    const char* id = UsedElementId(context, attributes, emptyId, failed);
    // A null id has two meanings, which failed tells apart: an error gives false, while an element
    // with nothing to create gives true.
    if (id == nullptr)
        return !failed;
    auto* object = new Object;
    if (!context.GetModel().AddConnectedConstParam(id, object, &context.GetUsedNames(), true))
        return false;
    return QueueReferences(context, *object, attributes, missing, references...);
}

// Pairs an attribute with the setter its id feeds. Each pair has its own type, as the setters take
// different interfaces, which is why they travel as a parameter pack and not as an array.
template <class Object, class I> std::pair<const char*, void (Object::*)(I*)> Reference(const char* name, void (Object::*member)(I*))
{
    return {name, member};
}

} // namespace

// The functions from here on are the entry points; each only picks the kind or the references for
// the shared templates above.
bool CreateFormulaParam(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    return CreateFormulaObject<CFormulaParamKind>(context, attributes);
}

bool CreateFormulaCurve(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    return CreateFormulaObject<CFormulaCurveKind>(context, attributes);
}

bool CreateFormulaSurface(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    return CreateFormulaObject<CFormulaSurfaceKind>(context, attributes);
}

bool CreateCurveValueParam(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    using Object = DM::CCaptureCurveValueParam;
    // The references are tried in the order given, so without curve_id the x_param_id link is not
    // queued either.
    return CreateValueParam<Object>(context, attributes, "Cannot create curve, id field is empty.",
                                    "Cannot create curve, an id field is missing.",
                                    Reference("curve_id", &Object::SetCurve), Reference("x_param_id", &Object::SetXParam));
}

bool CreateSurfaceValueParam(const CModelElementContext& context, const IConstNamedAttributes& attributes)
{
    using Object = DM::CCaptureSurfaceValueParam;
    // Object has to be named explicitly, because no argument of CreateValueParam by itself fixes
    // which class to create.
    return CreateValueParam<Object>(context, attributes, "Cannot create surface, id field is empty.",
                                    "Cannot create surface, an id field is missing.",
                                    Reference("surface_id", &Object::SetSurface), Reference("x_param_id", &Object::SetXParam),
                                    Reference("y_param_id", &Object::SetYParam));
}

} // namespace Zorvik::AppEngine
