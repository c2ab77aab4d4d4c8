/*
 * Walks the elements of a skin ahead of their creation and marks the names of objects that
 * something refers to. The creating handlers test their ids against the used names, so an object
 * left unmarked here may never be built. Most handlers mark a few attributes or lists, and the
 * formula handlers parse the text to find the names inside it. The content of COLLECTION and
 * FOREACH is recorded between the start and end handlers, then played back once with item ids that
 * stand for all items.
 */
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Math/FormulaBuilders.h"
#include "Zorvik/SkinEngine/CCustomActionFactoryEntry.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <memory>
#include <string>

namespace Zorvik::AppEngine {

namespace {

bool HasValue(const char* text) { return text != nullptr && *text != '\0'; }

} // namespace

// Handlers are shared by elements that name other objects through the same attributes. An element
// that gains a reference to another object needs it marked here as well, or the object it refers
// to may be skipped at creation.
void CSkinModelFactory::RegisterPreParseHandlers()
{
    RegisterStartHandler("MODEL", &CSkinModelFactory::PreParseModelElement);
    for (const char* link : {"PARAM_LINK", "PARAM_TO_STRING_LINK", "CURVE_LINK", "SURFACE_LINK", "STRING_LINK",
                             "PARAM_ANIMATED_LINK", "PROPERTY_LINK"})
        RegisterStartHandler(link, &CSkinModelFactory::PreParseLink);
    for (const char* link : {"PARAM_MULTI_LINK", "CURVE_MULTI_LINK", "STRING_MULTI_LINK"})
        RegisterStartHandler(link, &CSkinModelFactory::PreParseMultiLink);
    RegisterStartHandler("PARAM_CONNECTION", &CSkinModelFactory::PreParseConnection);
    for (const char* object : {"PARAM", "CURVE", "SURFACE", "STRING", "PROPERTY"})
        RegisterStartHandler(object, &CSkinModelFactory::PreParseObject);
    RegisterStartHandler("FUNCTION_INVOKE_ACTION", &CSkinModelFactory::PreParseFunctionInvokeAction);
    RegisterStartHandler("ACTION", &CSkinModelFactory::PreParseAction);
    RegisterStartHandler("ACTION_TRIGGER", &CSkinModelFactory::PreParseActionTrigger);
    for (const char* list : {"CONST_PROPERTY_SELECTOR", "PERSISTENT_PARAMS", "PERSISTENT_OBJECTS", "EXPOSED_OBJECTS",
                             "REQUIRED_OBJECTS"})
        RegisterStartHandler(list, &CSkinModelFactory::PreParseObjectLists);
    RegisterStartHandler("PARAM_ANIMATOR", &CSkinModelFactory::PreParseParamSource);
    RegisterStartHandler("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::PreParseParamSource);
    RegisterStartHandler("CURVE_VALUE_PARAM", &CSkinModelFactory::PreParseCurveValueParam);
    RegisterStartHandler("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::PreParseSurfaceFromCurve);
    RegisterStartHandler("SURFACE_VALUE_PARAM", &CSkinModelFactory::PreParseSurfaceValueParam);
    RegisterStartHandler("FORMULA_PARAM", &CSkinModelFactory::PreParseFormulaParam);
    RegisterStartHandler("FORMULA_CURVE", &CSkinModelFactory::PreParseFormulaCurve);
    RegisterStartHandler("FORMULA_SURFACE", &CSkinModelFactory::PreParseFormulaSurface);
    RegisterStartHandler("COLLECTION", &CSkinModelFactory::PreParseCollectionStart);
    RegisterEndHandler("COLLECTION", &CSkinModelFactory::PreParseCollectionEnd);
    RegisterStartHandler("FOREACH", &CSkinModelFactory::PreParseCollectionStart);
    RegisterEndHandler("FOREACH", &CSkinModelFactory::PreParseForEachEnd);
    RegisterStartHandler("GROUP", &CSkinModelFactory::PreParseGroup);
    RegisterStartHandler("SCRIPT", &CSkinModelFactory::PreParseScript);
    // A scripted 3-D object's render script, written in the skin: the names it requires.
    RegisterStartHandler("GL_OBJECT_3D", &CSkinModelFactory::PreParseScript);
}

bool CSkinModelFactory::PreParseModelElement(const Attributes& attributes)
{
    // The name is set to empty text when there is no id, so a model does not keep an earlier name.
    const char* id = attributes.GetAttribute("id");
    if (m_model != nullptr)
        m_model->SetName(id != nullptr ? id : "");
    return true;
}

// Returns true even when the ends cannot be read. The creating handlers make the same ReadLinkEnds
// check and fail there.
bool CSkinModelFactory::PreParseLink(const Attributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (ReadLinkEnds(attributes, from, to)) {
        MarkAttribute(attributes, "from");
        MarkAttribute(attributes, "to");
    }
    return true;
}

// The same as PreParseLink, except that each end is a list of ids.
bool CSkinModelFactory::PreParseMultiLink(const Attributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (ReadLinkEnds(attributes, from, to)) {
        MarkList(attributes, "from");
        MarkList(attributes, "to");
    }
    return true;
}

// A connection names its ends "id1" and "id2", so it has its own reader. Missing ends are passed
// over here and make CreateParamConnection fail later.
bool CSkinModelFactory::PreParseConnection(const Attributes& attributes)
{
    const char* id1 = nullptr;
    const char* id2 = nullptr;
    if (ReadConnectionEnds(attributes, id1, id2)) {
        MarkAttribute(attributes, "id1");
        MarkAttribute(attributes, "id2");
    }
    return true;
}

// Being declared is not a use. An object marks its own id only when it is persistent or exposed,
// since it is then needed even if no other element names it. The result is always true, so callers
// can return it as their own.
bool CSkinModelFactory::PreParseObject(const Attributes& attributes)
{
    if (IsAttributeEqual(attributes, "persistent", "true") || IsAttributeEqual(attributes, "exposed", "true"))
        MarkAttribute(attributes, "id");
    return true;
}

bool CSkinModelFactory::PreParseFunctionInvokeAction(const Attributes& attributes)
{
    const char* url = attributes.GetAttribute("arg_url");
    // The address may be a quoted literal or the id of an object that holds it. Only the unquoted
    // form is a reference, so only that one is marked.
    if (IsAttributeEqual(attributes, "function", "OpenUrl") && url != nullptr && !IsQuotedLiteral(url))
        MarkAttribute(attributes, "arg_url");
    return true;
}

bool CSkinModelFactory::PreParseAction(const Attributes& attributes)
{
    bool result = true;
    const char* type = attributes.GetAttribute("type");
    // The type is tested for null first, since a std::string must not be built from a null
    // pointer.
    if (type != nullptr && std::string(type) == "Script") {
        // The names a script uses are not worked out from its text, so the action has to list them
        // in "requires".
        MarkList(attributes, "requires");
    } else if (const CCustomActionFactoryEntry* entry = FindActionFactory(type)) {
        // For other types the action's own factory entry knows which attributes name objects. It
        // takes both the used names and the model by reference, so without either of them the
        // action fails.
        result = m_usedObjects != nullptr && m_model != nullptr && entry->PreParseAction(attributes, *m_usedObjects, *m_model);
    } else {
        LogMessage(Core::kMessageError, (std::string(type != nullptr ? type : "") + ": unkown action type").c_str());
        result = false;
    }
    // This runs even for an unknown type, so a persistent or exposed action marks its id in spite
    // of the failure.
    PreParseObject(attributes);
    return result;
}

bool CSkinModelFactory::PreParseActionTrigger(const Attributes& attributes)
{
    // Naming an action in a trigger counts as a use of it. The events can come from either
    // attribute, and both are marked.
    MarkAttribute(attributes, "action_id");
    MarkList(attributes, "event_id");
    MarkList(attributes, "event_ids");
    if (const char* condition = attributes.GetAttribute("condition_formula")) {
        // The condition is parsed only to find the objects it reads. One that cannot be parsed
        // ends the handler before "requires" is marked.
        if (!MarkFormula(Math::BuildParametrizedConstantFormula(condition), "ACTION_TRIGGER"))
            return false;
    }
    MarkList(attributes, "requires");
    return true;
}

// One handler serves several list elements, so it marks both attribute names and does not check
// which element it was called for.
bool CSkinModelFactory::PreParseObjectLists(const Attributes& attributes)
{
    MarkList(attributes, "object_ids");
    MarkList(attributes, "param_ids");
    return true;
}

bool CSkinModelFactory::PreParseParamSource(const Attributes& attributes)
{
    // The source parameter is marked whether or not the object that reads it turns out to be used.
    // The same holds for the references in the handlers below.
    MarkAttribute(attributes, "param_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseCurveValueParam(const Attributes& attributes)
{
    MarkAttribute(attributes, "curve_id");
    MarkAttribute(attributes, "x_param_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseSurfaceFromCurve(const Attributes& attributes)
{
    MarkAttribute(attributes, "curve_id");
    return PreParseObject(attributes);
}

// The surface and both parameters are marked, matching the three ids that CreateSurfaceValueParam
// requires.
bool CSkinModelFactory::PreParseSurfaceValueParam(const Attributes& attributes)
{
    MarkAttribute(attributes, "surface_id");
    MarkAttribute(attributes, "x_param_id");
    MarkAttribute(attributes, "y_param_id");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseFormulaParam(const Attributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    // The id is needed as the subject of the message, so without one the formula is not parsed at
    // all. CreateFormulaObject reports the empty id later.
    if (HasValue(id) && !MarkFormula(Math::BuildParametrizedConstantFormula(attributes.GetAttribute("formula")), id))
        return false;
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseFormulaCurve(const Attributes& attributes)
{
    // The same steps as for FORMULA_PARAM, but the formula is read as a function of x, so x is
    // taken as its variable and not as the name of an object.
    const char* id = attributes.GetAttribute("id");
    if (HasValue(id) && !MarkFormula(Math::BuildParametrizedFunctionFormula(attributes.GetAttribute("formula"), "x"), id))
        return false;
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseFormulaSurface(const Attributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    // Here x and y are both variables. Other names in the formula are marked as its inputs.
    if (HasValue(id) &&
        !MarkFormula(Math::BuildParametrizedBinaryFunctionFormula(attributes.GetAttribute("formula"), "x", "y"), id))
        return false;
    return PreParseObject(attributes);
}

// The members of a group count as used even if nothing uses the group itself.
bool CSkinModelFactory::PreParseGroup(const Attributes& attributes)
{
    MarkList(attributes, "object_ids");
    return PreParseObject(attributes);
}

bool CSkinModelFactory::PreParseScript(const Attributes& attributes)
{
    MarkList(attributes, "requires");
    return true;
}

// Takes over the formula in either case: null means that the text could not be parsed, and any
// other is freed once its inputs are marked. The subject opens the message, so a fault in the
// object "gain" reads "gain: cannot create object (invalid formula)".
template <class T> bool CSkinModelFactory::MarkFormula(Math::TIParametrizedFunction<T>* formula, const char* subject)
{
    if (formula == nullptr) {
        LogMessage(Core::kMessageError, (std::string(subject) + ": cannot create object (invalid formula)").c_str());
        return false;
    }
    MarkFormulaInputsUsed(formula);
    return true;
}

// Takes ownership of the formula and deletes it, so a caller must not use the pointer afterwards.
// Null is allowed and does nothing.
template <class T> void CSkinModelFactory::MarkFormulaInputsUsed(Math::TIParametrizedFunction<T>* formula)
{
    if (formula == nullptr)
        return;
    // Parameters, then curves, then surfaces.
    for (Containers::IConstValueIterator<const char*>* built :
         {formula->BuildParameterNamesIterator(), formula->BuildFunctionParameterNamesIterator(),
          formula->BuildBinaryFunctionParameterNamesIterator()}) {
        // The three iterators are all built before the first pass of the loop, so each has to be
        // freed even when there is no set to fill. Taking ownership before the test below sees to
        // that.
        const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(built);
        if (names == nullptr || m_usedObjects == nullptr)
            continue;
        for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
            m_usedObjects->AddName(names->GetValue());
    }
    // The formula goes last, after the iterators built from it have been destroyed.
    delete formula;
}

// The template is defined in this source file, so other sources can link against it only for the
// three types instantiated here. A further kind of formula needs its own line.
template void CSkinModelFactory::MarkFormulaInputsUsed(Math::TIParametrizedFunction<Math::IConstant>*);
template void CSkinModelFactory::MarkFormulaInputsUsed(Math::TIParametrizedFunction<Math::IFunction>*);
template void CSkinModelFactory::MarkFormulaInputsUsed(Math::TIParametrizedFunction<Math::IBinaryFunction>*);

// Starts both COLLECTION and FOREACH, which differ only in their end handlers.
bool CSkinModelFactory::PreParseCollectionStart(const Attributes& attributes)
{
    // The copy stays with this factory; the parser only hands its address to the end handler.
    // While a recording runs the parser records element starts instead of handling them, so a
    // copy still here is a leftover of a parse cut short.
    m_recordedElement = std::make_unique<Containers::CNamedAttributes>(attributes);
    m_parser->StartRecording(m_recordedElement.get());
    const char* id = attributes.GetAttribute("id");
    const bool flagged = IsAttributeEqual(attributes, "persistent", "true") || IsAttributeEqual(attributes, "exposed", "true");
    // A collection "rows" that is persistent or exposed marks "rows.count". Without either flag,
    // the count has to be named by something else to be in use.
    if (HasValue(id) && flagged && m_usedObjects != nullptr)
        m_usedObjects->AddName((std::string(id) + ".count").c_str());
    return true;
}

// The recorded content is played once, with one id standing for all the items, because the actual
// items do not matter for finding out which names are used.
bool CSkinModelFactory::PreParseCollectionEnd()
{
    void* user = nullptr;
    std::unique_ptr<IParsedTemplate> content(m_parser->StopRecording(&user));
    // Moving the element out empties the slot before the early return and before the playback. A
    // collection nested in the content can then fill the slot again without destroying the
    // attributes that are still read here.
    const std::unique_ptr<Containers::CNamedAttributes> element(std::move(m_recordedElement));
    if (content == nullptr || element == nullptr)
        return true;
    Containers::CNamedAttributes defines;
    // For a collection "rows" with no item_name, this defines "item_id" as "rows[*]".
    defines.SetAttribute(ItemIdDefineName(*element).c_str(), MatchEveryItem(element->GetAttribute("id")).c_str());
    PlayRecordedContent(*content, defines);
    return true;
}

// Works like the end of a collection and adds one define for each source collection that the
// element runs over.
bool CSkinModelFactory::PreParseForEachEnd()
{
    void* user = nullptr;
    std::unique_ptr<IParsedTemplate> content(m_parser->StopRecording(&user));
    const std::unique_ptr<Containers::CNamedAttributes> element(std::move(m_recordedElement));
    if (content == nullptr || element == nullptr)
        return true;
    const std::string itemId = ItemIdDefineName(*element);
    Containers::CNamedAttributes defines;
    // The element's own id gives the first define. A FOREACH without an id gets just "[*]".
    defines.SetAttribute(itemId.c_str(), MatchEveryItem(element->GetAttribute("id")).c_str());
    if (const char* sources = element->GetAttribute("collection_id")) {
        const Core::CCharString list(sources);
        Core::CCharStringTokenizer source(list, ';');
        // With collection_id="a;b" and item_name="row", the loop defines "a_row_id" as "a[*]" and
        // "b_row_id" as "b[*]", so the content can refer to the items of each source separately.
        for (source.First(); !source.IsAtEnd(); source.Next())
            defines.SetAttribute((std::string(source.GetString()) + "_" + itemId).c_str(),
                                 MatchEveryItem(source.GetString()).c_str());
    }
    PlayRecordedContent(*content, defines);
    return true;
}

// Both end handlers build the name here, so the default "item" is the same for the two elements:
// "row" gives "row_id", and no name gives "item_id".
std::string CSkinModelFactory::ItemIdDefineName(const Attributes& element)
{
    const char* itemName = element.GetAttribute("item_name");
    return std::string(itemName != nullptr ? itemName : "item") + "_id";
}

// Null is treated as empty text, since a std::string must not be built from a null pointer.
std::string CSkinModelFactory::MatchEveryItem(const char* id) { return std::string(id != nullptr ? id : "") + "[*]"; }

// The instance is given this factory's parser to play on, and it lives only for the length of the
// playback. The caller keeps ownership of the content and the defines, which have to last until
// this returns.
void CSkinModelFactory::PlayRecordedContent(IParsedTemplate& content, const Containers::IConstNamedAttributes& defines)
{
    const std::unique_ptr<IParsedTemplateInstance> instance(content.CreateInstance(defines, m_parser));
    if (instance != nullptr)
        instance->Play();
}

} // namespace Zorvik::AppEngine
