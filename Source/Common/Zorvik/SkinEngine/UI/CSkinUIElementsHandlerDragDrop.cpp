/*
 * Turns the drag and drop attributes of an element into capture objects and the link commands that
 * connect them to the widget. The drag side and the drop side are independent, so one element can
 * be both source and target. Each side creates its capture, registers it, collects the settings as
 * text and queues a connect command. For an element with an id it then reads the enabled state and
 * publishes the live drag or drop state as read-only properties.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/GUI/IWidgetBase.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/UI/CDragDropConnect.h"
#include "Zorvik/SkinEngine/UI/CModelDragDropCaptures.h"
#include "Zorvik/SkinEngine/UI/ExposedProperties.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"

namespace Zorvik::AppEngine {

namespace {

// ";"-separated tokens, lower-cased: "copy", "move" and "link" add their bits, others nothing.
int ReadDragOperations(const char* text)
{
    // Bits are or-ed together, so "copy;move" allows both and a repeated token changes nothing. A
    // text without any known token yields kDragDropNone.
    int operations = GUI::kDragDropNone;
    for (Core::CCharString token : SplitSettingList(Core::CCharString(text))) {
        token.MakeLower();
        if (token == "copy")
            operations |= GUI::kDragDropCopy;
        else if (token == "move")
            operations |= GUI::kDragDropMove;
        else if (token == "link")
            operations |= GUI::kDragDropLink;
    }
    return operations;
}

} // namespace

// Only the steps for a named element can make the result false. An element without an id still
// gets its captures and link commands, and the call returns true.
bool CSkinUIElementsHandler::ReadDragDropAttributes(GUI::IWidgetBase& widget,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    Graphics::I2DGraphics* dragImage)
{
    bool result = true;
    const bool named = attributes.GetAttribute("id") != nullptr && attributes.GetAttribute("id")[0] != '\0';
    const char* sources = attributes.GetAttribute("drag_source_ids");
    // An empty list counts as no list here: no source is created and the other drag_ attributes
    // are not read.
    if (sources != nullptr && sources[0] != '\0') {
        // The link command and the property lambdas below use this same raw pointer, so the object
        // has to outlive the properties made from it.
        auto* source = new CModelDragSourceCapture;
        AddOwnedObject(source);
        m_skinData.AddCapture(source);
        // Without the attribute the source keeps the operations it was constructed with; a given
        // but unrecognised text sets none at all.
        if (const char* operations = attributes.GetAttribute("drag_operations"))
            source->SetAllowedOperations(ReadDragOperations(operations));
        source->SetDragImage(dragImage);
        CDragDropSettings settings;
        settings.ids = sources;
        settings.applicativeTypes = GUIActions::ReadTextAttribute(attributes, "drag_applicative_types");
        settings.context = GUIActions::ReadTextAttribute(attributes, "drag_context");
        // The ids travel as text inside the command; nothing is looked up at this point.
        AddLinkCommand(new CDragSourcesConnect(settings, *source, *this, widget));
        if (named) {
            result = ParseEnabledAttribute(*source, attributes, "drag_", m_skinData.GetModel(), GetUsedNames());
            // The chained && stops at the first failure: if "dragging" cannot be published,
            // "drag_operation" is not tried.
            result = result && ExposeParam(attributes, "dragging", {0, 0.0, 1.0, 0.0}, [source](const auto& info) {
                         return CreateConstParamProperty<CModelDragSourceCapture, bool>(
                             source, info, &GUI::CDragDropSourceBase::IsDragging, source->GetDraggingChangedEvent(),
                             source);
                     });
            result = result && ExposeParam(attributes, "drag_operation", {1, 0.0, 4.0, 0.0}, [source](const auto& info) {
                         return CreateConstParamProperty<CModelDragSourceCapture, int>(
                             source, info, &GUI::CDragDropSourceBase::GetDragOperation,
                             source->GetOperationChangedEvent(), source);
                     });
        }
    }
    // Presence alone decides here, so an empty list still creates a target, which can then be
    // given file types and the string ids for dropped names and paths.
    if (const char* targets = attributes.GetAttribute("drop_target_ids")) {
        auto* target = new CModelDropTargetCapture;
        AddOwnedObject(target);
        m_skinData.AddCapture(target);
        CDragDropSettings settings;
        settings.ids = targets;
        settings.applicativeTypes = GUIActions::ReadTextAttribute(attributes, "drop_applicative_types");
        settings.context = GUIActions::ReadTextAttribute(attributes, "drop_context");
        settings.fileTypes = GUIActions::ReadTextAttribute(attributes, "drop_file_types");
        settings.fileNameStringIds = GUIActions::ReadTextAttribute(attributes, "dropped_file_name_string_ids");
        settings.filePathStringIds = GUIActions::ReadTextAttribute(attributes, "dropped_file_path_string_ids");
        settings.rootPaths = GUIActions::ReadTextAttribute(attributes, "dropped_file_root_paths");
        AddLinkCommand(new CDropTargetsConnect(settings, *target, *this, widget));
        if (named) {
            // The call stands before "&& result", so the enabled state of the target is read even
            // when the drag side failed. The two properties after it are skipped in that case.
            result = ParseEnabledAttribute(*target, attributes, "drop_", m_skinData.GetModel(), GetUsedNames()) && result;
            result = result && ExposeParam(attributes, "dropping", {0, 0.0, 1.0, 0.0}, [target](const auto& info) {
                         return CreateConstParamProperty<CModelDropTargetCapture, bool>(
                             target, info, &GUI::CDragDropTargetBase::IsDropping, target->GetDroppingChangedEvent(),
                             target);
                     });
            result = result && ExposeParam(attributes, "drop_operation", {1, 0.0, 4.0, 0.0}, [target](const auto& info) {
                         return CreateConstParamProperty<CModelDropTargetCapture, int>(
                             target, info, &GUI::CDragDropTargetBase::GetDropOperation,
                             target->GetOperationChangedEvent(), target);
                     });
        }
    }
    return result;
}

} // namespace Zorvik::AppEngine
