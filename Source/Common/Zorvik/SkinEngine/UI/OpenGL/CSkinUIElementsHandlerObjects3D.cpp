/*
 * Builds the 3-D objects of a skin: colour surfaces, grids, curves and scripted GL objects. A
 * start method first checks for a current 3-D container, then creates its object, adds it there
 * and makes it the current container, so that nested elements land inside it. After that it reads
 * the common attributes, then its own, and publishes some of them as parameters the model can
 * change. Later failures turn the result false but do not take the object out again.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/OpenGL/C3DColorSurface.h"
#include "Zorvik/GUI/OpenGL/C3DGrid.h"
#include "Zorvik/GUI/OpenGL/C3DXYZCurves.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/OpenGL/C3DGLScriptObject.h"
#include "Zorvik/SkinEngine/UI/SkinColors.h"

#include <limits>
#include <string>

namespace Zorvik::AppEngine {

namespace {

using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::GUIWidgets::C3DXYZCurves;

// A 3-D object stands in a view or in another object.
bool Is3DContainerCurrent(CSkinUIElementsHandler& handler)
{
    if (handler.GetCurrent3DContainer() != nullptr)
        return true;
    handler.GetLog().LogMessage(Core::kMessageError, "Cannot create 3D Object outside of a 3D Viewer", 0);
    return false;
}

// The container takes the object (after its siblings, in document order); the object is the
// container of the 3-D elements inside it.
void Add3DObject(CSkinUIElementsHandler& handler, GUI::OpenGL::I3DObject* object)
{
    handler.GetCurrent3DContainer()->AddChild(object, nullptr);
    // Must follow AddChild: pushed first, the object would be the current container and be added
    // to itself.
    handler.Push3DContainer(object);
}

} // namespace

// Applies the attributes shared by the 3-D objects, then publishes opacity and visibility. The
// properties get the object's address, so the object has to stay alive as long as they are used.
bool CSkinUIElementsHandler::Read3DObjectAttributes(GUI::OpenGL::I3DObject& object,
                                                    const Containers::IConstNamedAttributes& attributes)
{
    object.SetOpacity(static_cast<float>(ReadFiniteDoubleAttribute(attributes, "opacity", 1.0)));
    // Visible unless the attribute says "false"; other text does not hide the object.
    object.SetVisible(!IsAttributeEqual(attributes, "visible", "false"));
    const float position[3] = {static_cast<float>(ReadFiniteDoubleAttribute(attributes, "x_position", 0.0)),
                               static_cast<float>(ReadFiniteDoubleAttribute(attributes, "y_position", 0.0)),
                               static_cast<float>(ReadFiniteDoubleAttribute(attributes, "z_position", 0.0))};
    object.SetPosition(position);
    using GUI::OpenGL::I3DObject;
    // The last number is read back from the object, so what is published starts from the value it
    // really holds: if it took an opacity of 0.5, the description carries 0.5.
    const bool opacity = ExposeParam(attributes, "opacity", {2, 0.0, 1.0, object.GetOpacity()}, [&](const auto& info) {
        return CreateParamProperty<I3DObject, float>(&object, info, &I3DObject::GetOpacity, &I3DObject::SetOpacity,
                                                     object.GetChangedEvent(), nullptr);
    });
    const bool visible = ExposeParam(attributes, "visible", {0, 0.0, 1.0, object.IsVisible() ? 1.0 : 0.0, "false;true"},
                                     [&](const auto& info) {
                                         return CreateParamProperty<I3DObject, bool>(
                                             &object, info, &I3DObject::IsVisible, &I3DObject::SetVisible,
                                             object.GetChangedEvent(), nullptr);
                                     });
    // Both publications have already been tried here, so a refused opacity does not keep
    // visibility from being published.
    return opacity && visible;
}

bool CSkinUIElementsHandler::StartColorSurface3D(const Containers::IConstNamedAttributes& attributes)
{
    if (!Is3DContainerCurrent(*this))
        return false;
    auto* surface = new C3DColorSurface;
    Add3DObject(*this, surface);
    bool result = Read3DObjectAttributes(*surface, attributes);
    ConnectControl("surface_id", surface->GetSurfaceViewer(), attributes, "");
    // The reader runs before "&& result", so the viewer gets its attributes even after an earlier
    // failure; the failure still counts.
    result = ReadXYZParamControlAttributes(surface->GetSurfaceViewer(), attributes, "") && result;
    // Black to white is the default range; a colour the element does not give keeps its value
    // here.
    Graphics::CRGBColor low(0, 0, 0);
    Graphics::CRGBColor high(255, 255, 255);
    ReadGivenColor(attributes, "low_color", low);
    ReadGivenColor(attributes, "high_color", high);
    surface->SetLowColor(low);
    surface->SetHighColor(high);
    surface->SetDrawStyle(ReadDrawStyleAttribute(attributes, ""));
    CPropertyDescription drawStyle{1, 1.0, 2.0, static_cast<double>(surface->GetDrawStyle()), "wireframe;solid"};
    // The texts start at value 1, so 1 is "wireframe" and 2 is "solid", matching the range 1 to 2.
    drawStyle.firstTextValue = 1;
    // The surface is captured as a pointer by value, so the property does not refer to this
    // method's locals. Unlike opacity, the style is published without a changed event.
    result = ExposeParam(attributes, "draw_style", drawStyle, [surface](const auto& info) {
                 return CreateParamProperty<C3DColorSurface, int>(surface, info, &C3DColorSurface::GetDrawStyle,
                                                                  &C3DColorSurface::SetDrawStyle, nullptr, nullptr);
             }) && result;
    return result;
}

bool CSkinUIElementsHandler::StartGrid3D(const Containers::IConstNamedAttributes& attributes)
{
    if (!Is3DContainerCurrent(*this))
        return false;
    // The grid starts with no axis sources; the loop below sets up its three axes.
    auto* grid = new C3DGrid(nullptr, nullptr, nullptr);
    Add3DObject(*this, grid);
    bool result = Read3DObjectAttributes(*grid, attributes);
    const std::pair<const char*, DataModel::Controls::CParamViewerConfig*> kAxes[] = {
        {"x_", &grid->GetXAxis()}, {"y_", &grid->GetYAxis()}, {"z_", &grid->GetZAxis()}};
    // The same attributes are read three times under different prefixes, "x_", "y_" and "z_".
    // Connecting an axis to its parameter does not affect the result; reading its control
    // attributes does.
    for (const auto& [prefix, axis] : kAxes) {
        result = ReadParamControlAttributes(*axis, attributes, prefix) && result;
        ConnectParamInfo(*axis, &DataModel::Controls::CParamViewerConfig::ConnectParamInfo, attributes, prefix);
    }
    return result;
}

bool CSkinUIElementsHandler::StartXYCurves3D(const Containers::IConstNamedAttributes& attributes)
{
    if (!Is3DContainerCurrent(*this))
        return false;
    auto* curves = new C3DXYZCurves(nullptr, nullptr);
    Add3DObject(*this, curves);
    bool result = Read3DObjectAttributes(*curves, attributes);
    // Both viewers use "curve_id", told apart by the prefixes "x_" and "y_". The orientations
    // below use other prefixes, "x_curve." and "y_curve.".
    ConnectControl("curve_id", curves->GetXCurveViewer(), attributes, "x_");
    ConnectControl("curve_id", curves->GetYCurveViewer(), attributes, "y_");
    result = ReadOrientationAttribute(curves->GetXCurveViewer(), attributes, "x_curve.") && result;
    result = ReadOrientationAttribute(curves->GetYCurveViewer(), attributes, "y_curve.") && result;
    // Curves take the current text colour unless the element gives its own.
    Graphics::CRGBColor color = GetCurrentTextRGB();
    ReadGivenColor(attributes, "color", color);
    curves->SetColor(color);
    // Set before publishing, since the description below reads the count back from the curves:
    // 1024 when the attribute is absent and the object takes it as given.
    curves->SetPositionsCount(ReadIntAttribute(attributes, "positions_count", 1024));
    // Published only: a refusal leaves the element's result alone.
    ExposeParam(attributes, "positions_count",
                {1, 0.0, static_cast<double>(std::numeric_limits<int>::max()), static_cast<double>(curves->GetPositionsCount())},
                [curves](const auto& info) {
                    return CreateParamProperty<C3DXYZCurves, int>(curves, info, &C3DXYZCurves::GetPositionsCount,
                                                                  &C3DXYZCurves::SetPositionsCount, nullptr, nullptr);
                });
    return result;
}

bool CSkinUIElementsHandler::StartGLObject3D(const Containers::IConstNamedAttributes& attributes)
{
    if (!Is3DContainerCurrent(*this))
        return false;
    // The script comes before the object, so when none is made, no object is left in the
    // container.
    Core::ICommand* render = nullptr;
    const ERenderScript made = MakeRenderScript(attributes, "no script engine available, cannot use script.", "OpenGL", render);
    // A skipped script counts as success, though no object exists; other outcomes than kMade fail
    // the element.
    if (made != ERenderScript::kMade)
        return made == ERenderScript::kSkipped;

    auto* object = new C3DGLScriptObject(render);
    Add3DObject(*this, object);
    const bool result = Read3DObjectAttributes(*object, attributes);
    // The model lets go of the command only after the object has let go of it.
    m_skinData.GetModel().AddDisconnectable(object, false);

    // Publishes a way to ask for a redraw, as a command that calls Invalidate on the object. It
    // holds a plain pointer, so it must not run after the object is gone. Its outcome does not
    // change the result.
    ExposeInvalidate(attributes, [object] {
        return new Core::TCommand<GUI::OpenGL::C3DObjectBase, void>(object, &GUI::OpenGL::C3DObjectBase::Invalidate);
    });
    return result;
}

} // namespace Zorvik::AppEngine
