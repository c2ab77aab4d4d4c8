// The MODEL elements that keep objects in step: the one-to-one links, the parameter connection
// and the three multiple links. Their ends are found by id when the model is built.
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParamConnection.h"
#include "Zorvik/DataModel/Objects/CCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CCaptureParamTimeLink.h"
#include "Zorvik/DataModel/Objects/CCaptureParamToStringLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureStringLink.h"
#include "Zorvik/DataModel/Objects/CaptureObjectLinks.h"
#include "Zorvik/Math/FormulaBuilders.h"
#include "Zorvik/Math/TNFunctionsAggregate.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/MuxFunctionAttributes.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/ParamAttributeParsers.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"

#include <memory>

namespace Zorvik::AppEngine {

namespace {

namespace DM = DataModel::Objects;
using Containers::IConstNamedAttributes;

// The link, owned and paused by the model, with its two ends queued: the source through
// SetCaptureObject, then the target through SetTarget.
template <class Link>
Link* StartLink(CSkinModelFactory& factory, const IConstNamedAttributes& attributes, Link* link)
{
    using S = std::remove_pointer_t<decltype(link->GetCaptureObject())>;
    using T = std::remove_pointer_t<decltype(link->GetTarget())>;
    // The link joins the model before any command is queued, because the commands keep a plain
    // pointer to it.
    factory.GetModel()->AddPausable(link, true);
    // The types of the two ends are taken from the link's own getters, so a link from a parameter
    // to a string works here as well as one between two parameters. Callers have already checked
    // both attributes with ReadLinkEnds, which is why they are read again here without a test.
    factory.AddLinkCommand(new TConnectCommand<Link, S>(factory.GetObjectsDictionary(), link, &Link::SetCaptureObject,
                                                        attributes.GetAttribute("from")));
    factory.AddLinkCommand(
        new TConnectCommand<Link, T>(factory.GetObjectsDictionary(), link, &Link::SetTarget, attributes.GetAttribute("to")));
    // Any other value of the attribute, or none, turns this setting off.
    link->SetTriggerOnModificationOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
    return link;
}

// "formula" of "variable" (x), else the "response_curve": false for a formula that does not parse.
template <class Link> bool ReadMapping(CSkinModelFactory& factory, const IConstNamedAttributes& attributes, Link& link)
{
    // A formula takes precedence: when it is present, "response_curve" is not read at all.
    const char* formula = attributes.GetAttribute("formula");
    if (formula == nullptr) {
        link.SetResponseCurve(static_cast<int>(ParseResponseCurve(attributes, "response_curve")));
        return true;
    }
    const char* variable = attributes.GetAttribute("variable");
    Math::IFunction* mapping = Math::BuildFunctionFormula(formula, variable != nullptr ? variable : "x");
    // The link is already in the model at this point and stays there without the mapping. The
    // false only tells the caller that the element had a fault.
    if (mapping == nullptr) {
        factory.LogMessage(Core::kMessageError, "Cannot create curve for link, invalid formula.");
        return false;
    }
    link.SetCurve(mapping, 1);
    return true;
}

// Both the model and the used names are dereferenced without a test, so callers must have them set
// before they get here.
template <class Link> bool EnabledStep(CSkinModelFactory& factory, const IConstNamedAttributes& attributes, Link& link)
{
    return ParseEnabledAttribute(link, attributes, nullptr, *factory.GetModel(), *factory.GetUsedObjects());
}

// The whole of a link that has only its ends, its trigger condition and its enabled state. The two
// pointers serve to check the ends before anything is allocated. StartLink then reads the
// attributes itself.
template <class Link>
bool CreatePlainLink(CSkinModelFactory& factory, const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!factory.ReadLinkEnds(attributes, from, to))
        return false;
    Link* link = StartLink(factory, attributes, new Link);
    return EnabledStep(factory, attributes, *link);
}

} // namespace

bool CSkinModelFactory::CreateParamLink(const Attributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    // Leaving here creates nothing, so an element without usable ends adds no link to the model.
    if (!ReadLinkEnds(attributes, from, to))
        return false;
    auto* link = StartLink(*this, attributes, new DM::CCaptureParamLink);
    // "diff" is the only value that turns the mode on. A missing attribute leaves it off.
    link->SetMode(IsAttributeEqual(attributes, "mode", "diff"));
    bool result = ReadMapping(*this, attributes, *link);
    // The parse calls stand to the left of "&& result", so a bad formula does not keep the reverse
    // and enabled attributes from being read. The result only gathers whether any of them failed.
    result = ParseReverseAttribute(*link, attributes, nullptr, *GetModel(), *GetUsedObjects()) && result;
    result = EnabledStep(*this, attributes, *link) && result;
    link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    // The mode setting is published only if all the steps above succeeded, and its own result then
    // becomes that of the element.
    if (result)
        result = PublishModeSetting(*link, attributes, *GetModel(), *GetUsedObjects());
    return result;
}

bool CSkinModelFactory::CreateParamAnimatedLink(const Attributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ReadLinkEnds(attributes, from, to))
        return false;
    // A link that works over time needs a timer, so the model's timer provider is passed in at
    // construction. The ends follow through the queued commands, as with the other links.
    auto* link = StartLink(*this, attributes, new DM::CCaptureParamTimeLink(GetModel()->GetTimerProvider(), nullptr, nullptr));
    const bool refreshed = ParseRefreshTimeAttribute(*link, attributes, nullptr, *GetModel(), *GetUsedObjects());
    // The value -1 stands for a missing attribute, so the link keeps its own duration then.
    // Writing duration_ms="-1" has the same effect, while 0 is passed on.
    const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        link->SetDuration(duration);
    // The enabled state is read even when the refresh time failed, because its call comes first in
    // the expression.
    return EnabledStep(*this, attributes, *link) && refreshed;
}

bool CSkinModelFactory::CreateParamToStringLink(const Attributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ReadLinkEnds(attributes, from, to))
        return false;
    auto* link = StartLink(*this, attributes, new DM::CCaptureParamToStringLink);
    const bool enabled = EnabledStep(*this, attributes, *link);
    // The formatter is set up after the enabled state, and the outcome of this call has no part in
    // the returned value.
    ParseValueToTextAttributes(link->GetFormatter(), attributes, "PARAM_TO_STRING_LINK", GetMessageLog());
    return enabled;
}

// The four methods from here on add nothing to CreatePlainLink but the type of the link.
bool CSkinModelFactory::CreateCurveLink(const Attributes& attributes)
{
    return CreatePlainLink<DM::CCaptureCurveLink>(*this, attributes);
}

bool CSkinModelFactory::CreateSurfaceLink(const Attributes& attributes)
{
    return CreatePlainLink<DM::CCaptureSurfaceLink>(*this, attributes);
}

bool CSkinModelFactory::CreateStringLink(const Attributes& attributes)
{
    return CreatePlainLink<DM::CCaptureStringLink>(*this, attributes);
}

bool CSkinModelFactory::CreatePropertyLink(const Attributes& attributes)
{
    return CreatePlainLink<DM::CCaptureCustomPropertyLink>(*this, attributes);
}

// The ends of a connection are "id1" and "id2", and they are attached through SetParamA and
// SetParamB. That is why it repeats the steps of StartLink and does not call it.
bool CSkinModelFactory::CreateParamConnection(const Attributes& attributes)
{
    const char* id1 = nullptr;
    const char* id2 = nullptr;
    if (!ReadConnectionEnds(attributes, id1, id2))
        return false;
    using Connection = DM::CCaptureParamConnection;
    auto* connection = new Connection;
    // As with the links, the model gets the connection before the commands that point at it are
    // queued.
    GetModel()->AddPausable(connection, true);
    AddLinkCommand(new TConnectCommand<Connection, DM::ICaptureParam>(GetObjectsDictionary(), connection, &Connection::SetParamA, id1));
    AddLinkCommand(new TConnectCommand<Connection, DM::ICaptureParam>(GetObjectsDictionary(), connection, &Connection::SetParamB, id2));
    connection->SetResponseCurve(static_cast<int>(ParseResponseCurve(attributes, "response_curve")));
    connection->SetMode(IsAttributeEqual(attributes, "mode", "diff"));
    // Constrained is the default: only the exact value "false" lifts it, and a missing attribute
    // keeps it.
    connection->SetConstrained(!IsAttributeEqual(attributes, "constraint", "false"));
    bool result = ParseReverseAttribute(*connection, attributes, nullptr, *GetModel(), *GetUsedObjects());
    // This runs even if the reverse attribute failed. Only the publishing of the mode setting
    // below depends on both.
    result = ParseEnabledAttribute(*connection, attributes, nullptr, *GetModel(), *GetUsedObjects()) && result;
    connection->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    if (result)
        result = PublishModeSetting(*connection, attributes, *GetModel(), *GetUsedObjects());
    return result;
}

// In contrast to the one-to-one links, the link is created and given to the model before its ends
// are read. ConnectMultipleLink does that reading, and when it fails the remaining attributes are
// still applied and the method returns false at the end.
bool CSkinModelFactory::CreateParamMultiLink(const Attributes& attributes)
{
    auto* link = new DM::CMultipleCaptureParamLink;
    GetModel()->AddPausable(link, true);
    bool result = ConnectMultipleLink(attributes, *link);
    result = ReadMapping(*this, attributes, *link) && result;
    link->SetMuxFunction(ReadParamMuxFunction(attributes));
    link->SetNormalized(IsAttributeEqual(attributes, "normalized", "true"));
    result = ParseReverseAttribute(*link, attributes, nullptr, *GetModel(), *GetUsedObjects()) && result;
    // Whether the attribute is present, not its value, switches the limit on, since 0 is a usable
    // limit. With trigger_min="0" the link has a lower limit of 0, and without the attribute it
    // has none.
    if (attributes.GetAttribute("trigger_min") != nullptr) {
        link->SetUseTriggerMin(true);
        link->SetTriggerMin(ReadFloatAttribute(attributes, "trigger_min", 0.0f));
    }
    if (attributes.GetAttribute("trigger_max") != nullptr) {
        link->SetUseTriggerMax(true);
        link->SetTriggerMax(ReadFloatAttribute(attributes, "trigger_max", 0.0f));
    }
    return result;
}

// Only the ends and the enabled state decide the result. The choice of the mux function does not
// affect it.
bool CSkinModelFactory::CreateCurveMultiLink(const Attributes& attributes)
{
    auto* link = new DM::CMultipleCaptureCurveLink;
    GetModel()->AddPausable(link, true);
    const bool result = ConnectMultipleLink(attributes, *link);
    // The operation belongs to this method and is destroyed when it returns. When none is read,
    // the link keeps the mux function it already has.
    const std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(ReadCurveMuxFunction(attributes));
    if (operation)
        link->SetMuxFunction(*operation);
    return result;
}

bool CSkinModelFactory::CreateStringMultiLink(const Attributes& attributes)
{
    auto* link = new DM::CMultipleCaptureStringLink;
    GetModel()->AddPausable(link, true);
    const bool result = ConnectMultipleLink(attributes, *link);
    // The separator is set even if the ends could not be connected, and it does not change the
    // result.
    link->SetSeparator(attributes.GetAttribute("separator"));
    return result;
}

} // namespace Zorvik::AppEngine
