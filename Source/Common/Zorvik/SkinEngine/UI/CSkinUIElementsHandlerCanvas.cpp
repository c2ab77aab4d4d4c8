/*
 * Builds the canvas element, whose content is drawn by a script. StartCanvas gets the drawing
 * command from MakeRenderScript, wraps it in graphics held by a light widget, places that widget
 * and exposes a command that invalidates it. MakeRenderScript reports whether the element was
 * skipped, failed or made, and a made one can still come with a null command. AddInvalidateAction
 * puts an invalidate command into the skin's model as an action.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/CScriptCanvasGraphics.h"

#include <string>

namespace Zorvik::AppEngine {

CSkinUIElementsHandler::ERenderScript CSkinUIElementsHandler::MakeRenderScript(
    const Containers::IConstNamedAttributes& attributes, const char* noEngineWarning, const char* extension,
    Core::ICommand*& render)
{
    // Cleared first so that the early returns leave no stale pointer with the caller. After kMade,
    // null means a report build or an engine that returned no command.
    render = nullptr;
    IAppScriptEngine* engine = m_modelFactory.GetScriptEngine();
    // A warning: a host without scripts still shows the rest of the skin, which an error would
    // keep from loading.
    if (engine == nullptr) {
        m_log.LogMessage(Core::kMessageWarning, noEngineWarning, 0);
        return ERenderScript::kSkipped;
    }
    const char* script = attributes.GetAttribute("render_script");
    // A missing script and an empty one are treated alike, as an error that makes StartCanvas
    // return false.
    if (script == nullptr || *script == '\0') {
        m_log.LogMessage(Core::kMessageError, "render_script attribute is empty", 0);
        return ERenderScript::kFailed;
    }
    m_modelFactory.AddRequiredIds(attributes);
    // Report builds get this far too: they register the required ids and enable the extension, and
    // leave out only the compilation.
    engine->EnableExtension(extension);
    // At the attribute's place in the skin file, so that script errors point there; an item built
    // only to report its errors compiles nothing.
    if (!m_modelFactory.IsReportBuild())
        render = engine->CreateScriptCommand(script, attributes.GetAttribute("id"),
                                             m_parser.GetAttributeSource("render_script"));
    // The command is handed over as an owned object, so the caller only borrows it and must not
    // delete it.
    if (render != nullptr)
        AddOwnedObject(render);
    return ERenderScript::kMade;
}

bool CSkinUIElementsHandler::StartCanvas(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    Core::ICommand* render = nullptr;
    const ERenderScript made =
        MakeRenderScript(attributes, "No script engine available, cannot use script canvas.", "Zv::Graphics", render);
    // A skipped canvas returns true, so the skin carries on without it; a failed one returns
    // false.
    if (made != ERenderScript::kMade)
        return made == ERenderScript::kSkipped;

    // In a report build the command is null here, yet the canvas is still created and placed.
    auto* graphics = new CScriptCanvasGraphics(render, IsAttributeEqual(attributes, "mouse_sensitive", "true"),
                                               IsAttributeEqual(attributes, "script_handles_opacity", "true"));
    graphics->SetScale(GetScale());
    // The model deletes the script when it is cleared: the canvas lets go of it first.
    m_skinData.AddDisconnectCommand(new Core::TCommand<Core::IDisconnect, void>(
        static_cast<Core::IDisconnect*>(graphics), &Core::IDisconnect::Disconnect));
    auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(graphics, true);
    const bool placed = HostPlainWidget(*widget, attributes);

    // The widget pointer is captured by value because the local variable is gone once this method
    // returns. The cast selects the Invalidate overload that takes no arguments.
    ExposeInvalidate(attributes, [widget] {
        return new Core::TCommand<GUI::IWidgetBase, void>(
            widget, static_cast<void (GUI::IWidgetBase::*)()>(&GUI::IWidgetBase::Invalidate));
    });
    return placed;
}

void CSkinUIElementsHandler::AddInvalidateAction(const char* name, Core::ICommand* command)
{
    auto* action = new DataModel::Objects::CAction(command, 1);
    // The label is the same for each action added here; the name passed to AddAction is what tells
    // them apart.
    action->GetActionInfo().SetName("Invalidate");
    m_skinData.GetModel().AddAction(name, action, nullptr, true);
}

} // namespace Zorvik::AppEngine
