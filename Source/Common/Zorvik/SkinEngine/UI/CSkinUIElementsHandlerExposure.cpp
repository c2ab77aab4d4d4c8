/*
 * Decides which properties of an element are published to the skin's model, and finds parameter
 * descriptions by id. Publishing depends on the names that the skin uses: GetUsedNames supplies
 * that set, GetUsedDottedName checks one property against it, and the AddExposedParam overloads
 * pass it on to the model.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"

#include <string>

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::ExposePushedProperty(DataModel::GUIWidgets::CPushableWidgetState& state,
                                                  const Containers::IConstNamedAttributes& attributes)
{
    using DataModel::GUIWidgets::CPushableWidgetState;
    // The default is the state at this moment, so a widget that starts pushed gets 1, and one that
    // starts released gets 0.
    CPropertyDescription description{0, 0.0, 1.0, state.IsPushed() ? 1.0 : 0.0, "up;down"};
    description.displayName = "Pushed";
    // The property works on the state by pointer, so the state has to outlive it.
    return ExposeParam(attributes, "pushed", description, [&state](const auto& info) {
        return CreateParamProperty<CPushableWidgetState, bool>(&state, info, &CPushableWidgetState::IsPushed,
                                                             &CPushableWidgetState::SetPushed,
                                                             state.GetPushedChangedEvent(), nullptr);
    });
}

// Gives callers a reference in every case. When the factory has no set of used names, an empty one
// is created on first call and kept for later calls.
ISkinModelExposure& CSkinUIElementsHandler::GetUsedNames()
{
    if (ISkinModelExposure* used = m_modelFactory.GetUsedObjects())
        return *used;
    if (!m_noUsedNames)
        m_noUsedNames = std::make_unique<CSkinModelExposure>();
    return *m_noUsedNames;
}

// Returns the dotted name only if the skin uses it, and an empty string otherwise. Callers test
// for empty to avoid creating objects nobody refers to: for a menu with id "files",
// "files.Refresh" comes back only when that name is in the set.
std::string CSkinUIElementsHandler::GetUsedDottedName(const Containers::IConstNamedAttributes& attributes,
                                                      const char* property)
{
    // An element asks for each of its twenty-odd properties: most ids are never followed by a
    // '.' in the skin's names, which one lookup of the id tells without building a name.
    const ISkinModelExposure& used = GetUsedNames();
    // The quick test exists only on the concrete class; with another implementation the cast gives
    // null and the full name is built and looked up.
    const auto* known = dynamic_cast<const CSkinModelExposure*>(&used);
    if (known != nullptr && !known->MayHoldNamesUnder(attributes.GetAttribute("id")))
        return std::string();
    std::string name = MakeDottedName(attributes, property);
    if (!name.empty() && !used.HasName(name.c_str()))
        name.clear();
    return name;
}

bool CSkinUIElementsHandler::AddExposedParam(const char* name, DataModel::Objects::ICaptureParam* param)
{
    return m_skinData.GetModel().AddParam(name, param, &GetUsedNames(), true);
}

bool CSkinUIElementsHandler::AddExposedParam(const char* name, DataModel::Objects::IConstCaptureParam* param)
{
    return m_skinData.GetModel().AddConstParam(name, param, &GetUsedNames(), true);
}

// Gives null for a missing dictionary, a null id, an unknown id or an object of another type, so
// callers have to test the result.
DataModel::Objects::IConstParamInfo* CSkinUIElementsHandler::GetParamInfo(const char* id, bool report) const
{
    const IConstAppObjectsDictionary* dictionary = GetObjects();
    if (dictionary == nullptr || id == nullptr)
        return nullptr;
    Runtime::IDynamicObject* object = dictionary->GetObject(id, report);
    if (object == nullptr)
        return nullptr;
    auto* info = Runtime::InterfaceOf<DataModel::Objects::IConstParamInfo>(*object);
    // GetObject was already given the report flag for unknown ids; this message covers an object
    // that exists but is no parameter description.
    if (info == nullptr && report && dictionary->GetMessageLog() != nullptr) {
        Core::CCharString message(id);
        message.Append(": Unknown parameter info identifier (wrong object type).");
        dictionary->GetMessageLog()->LogMessage(Core::kMessageError, message.GetString(), 0);
    }
    return info;
}

} // namespace Zorvik::AppEngine
