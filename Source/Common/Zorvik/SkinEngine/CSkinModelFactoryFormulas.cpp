// The MODEL elements of values computed from other objects: the three formula elements and the
// two parameters that read a curve or a surface. What they read is bound by id when the model
// is built, so it may come later in the text.
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureCurveValueParam.h"
#include "Zorvik/DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "Zorvik/DataModel/Objects/TParametrizedCaptureObject.h"
#include "Zorvik/Math/FormulaBuilders.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelElementSteps.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"

#include <memory>
#include <utility>

namespace Zorvik::AppEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace DM = DataModel::Objects;

// Only a null attribute gives the fallback. An attribute written as empty text is returned as it
// is, so variable="" does not become "x".
const char* AttributeOr(const IConstNamedAttributes& attributes, const char* name, const char* fallback)
{
    const char* value = attributes.GetAttribute(name);
    return value != nullptr ? value : fallback;
}

// What each kind of formula element differs in.
struct CFormulaParamKind {
    using Function = Math::IConstant;
    // The element name goes to DescribeParam. The two texts below it are logged by
    // CreateFormulaObject, for a missing or empty id and for a formula that Parse turns down.
    static constexpr const char* element = "FORMULA_PARAM";
    static constexpr const char* emptyId = "Cannot create param, id field is empty.";
    static constexpr const char* invalid = "Cannot create param, invalid formula.";
    // The attributes go unused here, since a constant has no free variable to name. The parameter
    // stays so that CreateFormulaObject can call the Parse of the three kinds in the same way.
    static Math::TIParametrizedFunction<Function>* Parse(const char* text, const IConstNamedAttributes&)
    {
        return Math::BuildParametrizedConstantFormula(text);
    }
    static bool Describe(CSkinModelFactory& factory, DM::CParametrizedCaptureParam& object,
                         const IConstNamedAttributes& attributes)
    {
        // The null prefix is for an element with a single value to describe. The curve and surface
        // kinds pass "x_", "y_" and "z_" instead, to keep the attributes of their axes apart.
        return DescribeParam(factory, WritableParamInfo(object.GetInfo()), attributes, nullptr, element);
    }
    static bool Publish(ISkinModel& model, const char* id, DM::CParametrizedCaptureParam* object, ISkinModelExposure* used)
    {
        return model.AddConnectedConstParam(id, object, used, true);
    }
};

// A function of one variable, with two axes to describe.
struct CFormulaCurveKind {
    using Function = Math::IFunction;
    static constexpr const char* element = "FORMULA_CURVE";
    static constexpr const char* emptyId = "Cannot create curve, id field is empty.";
    static constexpr const char* invalid = "Cannot create curve, invalid formula.";
    static Math::TIParametrizedFunction<Function>* Parse(const char* text, const IConstNamedAttributes& attributes)
    {
        // With variable="t" the formula is written in t. Without the attribute the variable is x.
        return Math::BuildParametrizedFunctionFormula(text, AttributeOr(attributes, "variable", "x"));
    }
    static bool Describe(CSkinModelFactory& factory, DM::CParametrizedCaptureCurve& object,
                         const IConstNamedAttributes& attributes)
    {
        DM::CCurveInfo& info = object.GetWritableInfo();
        const bool x = DescribeParam(factory, WritableParamInfo(info.GetXInfo()), attributes, "x_", element);
        // The call stands to the left of "&& x", so the y axis is described even when the x axis
        // has failed, and one pass covers the faults of both.
        return DescribeParam(factory, WritableParamInfo(info.GetYInfo()), attributes, "y_", element) && x;
    }
    static bool Publish(ISkinModel& model, const char* id, DM::CParametrizedCaptureCurve* object, ISkinModelExposure* used)
    {
        return model.AddConnectedConstCurve(id, object, used, true);
    }
};

// A function of two variables, with three axes to describe.
struct CFormulaSurfaceKind {
    using Function = Math::IBinaryFunction;
    static constexpr const char* element = "FORMULA_SURFACE";
    static constexpr const char* emptyId = "Cannot create surface, id field is empty.";
    static constexpr const char* invalid = "Cannot create surface, invalid formula.";
    static Math::TIParametrizedFunction<Function>* Parse(const char* text, const IConstNamedAttributes& attributes)
    {
        // The two variables are named separately, so x_variable="t" alone gives a formula in t and
        // y.
        return Math::BuildParametrizedBinaryFunctionFormula(text, AttributeOr(attributes, "x_variable", "x"),
                                                            AttributeOr(attributes, "y_variable", "y"));
    }
    static bool Describe(CSkinModelFactory& factory, DM::CParametrizedCaptureSurface& object,
                         const IConstNamedAttributes& attributes)
    {
        DM::CSurfaceInfo& info = object.GetWritableInfo();
        // The three axes are described whatever the earlier ones returned. Each later call comes
        // before "&& result", so a failure is remembered but does not cut the work short.
        bool result = DescribeParam(factory, WritableParamInfo(info.GetXInfo()), attributes, "x_", element);
        result = DescribeParam(factory, WritableParamInfo(info.GetYInfo()), attributes, "y_", element) && result;
        return DescribeParam(factory, WritableParamInfo(info.GetZInfo()), attributes, "z_", element) && result;
    }
    static bool Publish(ISkinModel& model, const char* id, DM::CParametrizedCaptureSurface* object, ISkinModelExposure* used)
    {
        return model.AddConnectedConstSurface(id, object, used, true);
    }
};

// The shared path of the three formula elements, with Kind supplying what differs. It checks the
// id, parses the formula, leaves early if nothing uses the id, then describes, publishes and
// finally queues the inputs. True means either that the object was created without fault or that
// it was not needed.
template <class Kind>
bool CreateFormulaObject(CSkinModelFactory& factory, const IConstNamedAttributes& attributes)
{
    using Object = DM::TParametrizedCaptureObject<typename Kind::Function>;
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0') {
        factory.LogMessage(Core::kMessageError, Kind::emptyId);
        return false;
    }
    // Parsed before the used check: a wrong formula fails whether or not anything names it.
    std::unique_ptr<Math::TIParametrizedFunction<typename Kind::Function>> formula(
        Kind::Parse(AttributeOr(attributes, "formula", ""), attributes));
    // A null result from Parse is how a formula that cannot be read shows itself.
    if (!formula) {
        factory.LogMessage(Core::kMessageError, Kind::invalid);
        return false;
    }
    // Both pointers are needed from here on: the used names for the check below, and the model for
    // publishing.
    if (factory.GetModel() == nullptr || factory.GetUsedObjects() == nullptr)
        return false;
    // An object nobody names is no error. The parsed formula is freed by its unique_ptr on this
    // return.
    if (!factory.GetUsedObjects()->HasName(id))
        return true;
    // The formula passes from the unique_ptr to the new object, so nothing in this method frees it
    // afterwards.
    auto* object = new Object(formula.release());
    // The object is described before it is published, so the model receives it with its info
    // already filled in. A failure here is kept for the return value and does not stop the
    // publishing.
    const bool described = Kind::Describe(factory, *object, attributes);
    // A refused object gets no persistence flags and no queued inputs, so no link command is left
    // pointing at it.
    if (!Kind::Publish(*factory.GetModel(), id, object, factory.GetUsedObjects()))
        return false;
    factory.ApplyPersistenceFlags(id, attributes);
    // The inputs are queued, not looked up, because an object the formula names may be written
    // further down in the skin.
    QueueFormulaInputs(factory, *object);
    // False can therefore come back for an object that is in the model and has its inputs queued,
    // when only its description was at fault.
    return described;
}

// Lets the compiler work out the interface type from the setter, so callers need not spell out the
// command's template arguments. The new command is passed straight to AddLinkCommand.
template <class Object, class I>
TConnectCommand<Object, I>* ConnectCommand(CSkinModelFactory& factory, Object& object, void (Object::*member)(I*),
                                           const char* id)
{
    return new TConnectCommand<Object, I>(factory.GetObjectsDictionary(), &object, member, id);
}

// Queues the references of a value parameter in order; false at the first one missing.
template <class Object, class... References>
bool QueueReferences(CSkinModelFactory& factory, Object& object, const IConstNamedAttributes& attributes,
                     const char* missingMessage, References... references)
{
    // The fold runs the lambda once per reference, from left to right, and && stops it at the
    // first missing attribute. For a surface value with no x_param_id, the command for surface_id
    // is already queued and stays so, while y_param_id is never read.
    const bool complete = ([&] {
        const char* id = attributes.GetAttribute(references.first);
        if (id == nullptr)
            return false;
        factory.AddLinkCommand(ConnectCommand(factory, object, references.second, id));
        return true;
    }() && ...);
    // One message covers whichever reference is missing, and it does not say which.
    if (!complete)
        factory.LogMessage(Core::kMessageError, missingMessage);
    return complete;
}

// The shared path of the two value parameters. The object is published first and its references
// are queued after that, so false because of a missing reference still leaves the parameter in the
// model.
template <class Object, class... References>
bool CreateValueParam(CSkinModelFactory& factory, const IConstNamedAttributes& attributes, const char* emptyId,
                      const char* missing, References... references)
{
    bool failed = false;
    // A null id has two meanings, and the flag tells them apart: with failed set the element is at
    // fault and the result is false, otherwise there is nothing to create and the result is true.
    const char* id = UsedElementId(factory, attributes, emptyId, failed);
    if (id == nullptr)
        return !failed;
    auto* object = new Object;
    // Publishing comes before the queueing, so that a refused object has no commands that would
    // connect it.
    if (!factory.GetModel()->AddConnectedConstParam(id, object, factory.GetUsedObjects(), true))
        return false;
    return QueueReferences(factory, *object, attributes, missing, references...);
}

template <class Object, class I> std::pair<const char*, void (Object::*)(I*)> Reference(const char* name, void (Object::*member)(I*))
{
    return {name, member};
}

} // namespace

// The three formula methods differ only in the kind they pass on. The rules on ids, unused objects
// and failures are in CreateFormulaObject.
bool CSkinModelFactory::CreateFormulaParam(const Attributes& attributes)
{
    return CreateFormulaObject<CFormulaParamKind>(*this, attributes);
}

bool CSkinModelFactory::CreateFormulaCurve(const Attributes& attributes)
{
    return CreateFormulaObject<CFormulaCurveKind>(*this, attributes);
}

bool CSkinModelFactory::CreateFormulaSurface(const Attributes& attributes)
{
    return CreateFormulaObject<CFormulaSurfaceKind>(*this, attributes);
}

bool CSkinModelFactory::CreateCurveValueParam(const Attributes& attributes)
{
    using Object = DM::CCaptureCurveValueParam;
    // The order of the references is the order in which their commands are queued: the curve
    // first, then the x parameter.
    return CreateValueParam<Object>(*this, attributes, "Cannot create curve, id field is empty.",
                                    "Cannot create curve, an id field is missing.",
                                    Reference("curve_id", &Object::SetCurve), Reference("x_param_id", &Object::SetXParam));
}

bool CSkinModelFactory::CreateSurfaceValueParam(const Attributes& attributes)
{
    using Object = DM::CCaptureSurfaceValueParam;
    // The surface comes first, then x, then y. All three ids are required, and the first one
    // missing ends the queueing.
    return CreateValueParam<Object>(*this, attributes, "Cannot create surface, id field is empty.",
                                    "Cannot create surface, an id field is missing.",
                                    Reference("surface_id", &Object::SetSurface), Reference("x_param_id", &Object::SetXParam),
                                    Reference("y_param_id", &Object::SetYParam));
}

} // namespace Zorvik::AppEngine
