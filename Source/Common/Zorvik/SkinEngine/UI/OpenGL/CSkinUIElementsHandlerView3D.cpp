/*
 * Builds the viewer widget of a 3-D view element and publishes its viewpoint to the skin's model.
 * One table of viewpoint values drives two passes over the attributes: the first gives the viewer
 * its starting viewpoint, the second exposes the values that have a used name. The root object
 * created here is both what the viewer shows and the current 3-D container until the element's end
 * closes it. Failures while publishing are gathered in one result, so the widget is still opened
 * and the remaining values are still tried.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/GUI/OpenGL/C3DObjectBase.h"
#include "Zorvik/GUI/OpenGL/CGUI3DObjectViewer.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/ISkinUI.h"
#include "Zorvik/SkinEngine/UI/OpenGL/C3DViewValue.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <algorithm>
#include <string>

namespace Zorvik::AppEngine {

namespace {

using GUI::OpenGL::COpenGLWidget;

// A value of the viewpoint: its attribute (and property) name, accessors, default, published
// range and change event. The ratios have neither a default to return to nor an event.
struct CViewValueEntry {
    const char* name;
    C3DViewValue::Getter getter;
    C3DViewValue::Setter setter;
    // Null for the ratios; both passes test it to tell a transform value from a ratio.
    void (COpenGLWidget::*setDefault)(float);
    float defaultValue;
    float min;
    float max;
    Core::IEventProvider* (COpenGLWidget::*changed)();
};

// The ranges are handed to C3DViewValue and ExposeParam; the first pass sets the viewer without
// consulting them. An entry with a default setter needs a change event too, as the six transform
// rows have.
const CViewValueEntry kViewValues[] = {
    {"x_ratio", &COpenGLWidget::GetXRatio, &COpenGLWidget::SetXRatio, nullptr, 1.0f, 0.0f, 1.0f, nullptr},
    {"y_ratio", &COpenGLWidget::GetYRatio, &COpenGLWidget::SetYRatio, nullptr, 1.0f, 0.0f, 1.0f, nullptr},
    {"z_ratio", &COpenGLWidget::GetZRatio, &COpenGLWidget::SetZRatio, nullptr, 1.0f, 0.0f, 1.0f, nullptr},
    {"transform.rx", &COpenGLWidget::GetRotateX, &COpenGLWidget::SetRotateX, &COpenGLWidget::SetDefaultRotateX, 0.0f,
     -180.0f, 180.0f, &COpenGLWidget::GetRotateXChangedEvent},
    {"transform.ry", &COpenGLWidget::GetRotateY, &COpenGLWidget::SetRotateY, &COpenGLWidget::SetDefaultRotateY, 0.0f,
     -180.0f, 180.0f, &COpenGLWidget::GetRotateYChangedEvent},
    {"transform.rz", &COpenGLWidget::GetRotateZ, &COpenGLWidget::SetRotateZ, &COpenGLWidget::SetDefaultRotateZ, 0.0f,
     -180.0f, 180.0f, &COpenGLWidget::GetRotateZChangedEvent},
    {"transform.tx", &COpenGLWidget::GetTranslateX, &COpenGLWidget::SetTranslateX,
     &COpenGLWidget::SetDefaultTranslateX, 0.0f, -10.0f, 10.0f, &COpenGLWidget::GetTranslateXChangedEvent},
    {"transform.ty", &COpenGLWidget::GetTranslateY, &COpenGLWidget::SetTranslateY,
     &COpenGLWidget::SetDefaultTranslateY, 0.0f, -10.0f, 10.0f, &COpenGLWidget::GetTranslateYChangedEvent},
    {"transform.tz", &COpenGLWidget::GetTranslateZ, &COpenGLWidget::SetTranslateZ,
     &COpenGLWidget::SetDefaultTranslateZ, -2.0f, -20.0f, 0.0f, &COpenGLWidget::GetTranslateZChangedEvent},
};

// The entry's default is the fallback: a view without "transform.tz" starts at -2, one without
// "x_ratio" at 1.
float ReadViewValue(const Containers::IConstNamedAttributes& attributes, const CViewValueEntry& entry)
{
    return static_cast<float>(ReadFiniteDoubleAttribute(attributes, entry.name, entry.defaultValue));
}

// "width" or "height" in skin pixels; absent, or written below 0, it is 0.
int ReadViewLength(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return std::max(ReadSkinLengthAttribute(attributes, name, 0), 0);
}

} // namespace

bool CSkinUIElementsHandler::StartView3D(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    // A current container means that an enclosing view is still open. The refusal comes before
    // anything is allocated, so there is nothing to release.
    if (m_current3DContainer != nullptr) {
        m_log.LogMessage(Core::kMessageError, "Cannot instantiate a 3D viewer within another", 0);
        return false;
    }
    ReportOpenGLAvailability();
    auto* root = new GUI::OpenGL::C3DCompositeObject;
    // Must stay pushed after this method returns, because the nested object elements are parsed
    // later; the k3DView end closes it.
    Push3DContainer(root);
    auto* viewer = new GUI::OpenGL::CGUI3DObjectViewer(root);

    // The skin's viewpoint is also where the right button returns to.
    for (const CViewValueEntry& entry : kViewValues) {
        // Transform values are stored as defaults and become current in ResetViewpoint; the ratios
        // have no default and are set directly.
        if (entry.setDefault != nullptr)
            (viewer->*entry.setDefault)(ReadViewValue(attributes, entry));
        else
            (viewer->*entry.setter)(ReadViewValue(attributes, entry));
    }
    // Has to come after all defaults are set and before the second pass, which publishes the
    // viewer's current values as the initial ones.
    viewer->ResetViewpoint();
    // Kept unscaled because the layout cell below takes skin pixels while the viewer takes device
    // pixels: a width of 200 at scale 1.5 gives a 300 pixel viewer in a 200 cell.
    const int width = ReadViewLength(attributes, "width");
    const int height = ReadViewLength(attributes, "height");
    const double scale = GetScale();
    viewer->SetSize(Core::C2DSize(ScaleSkinPixels(width, scale), ScaleSkinPixels(height, scale)));

    const bool persistent = IsAttributeEqual(attributes, "persistent_viewpoint", "true");
    bool result = true;
    for (const CViewValueEntry& entry : kViewValues) {
        const std::string name = GetUsedDottedName(attributes, entry.name);
        if (name.empty())
            continue;
        auto* value = new C3DViewValue(*viewer, entry.getter, entry.setter, entry.min, entry.max);
        // Handed over before ExposeParam, so a refused exposure needs no clean-up here.
        AddOwnedObject(value);
        Core::IEventProvider* changed = entry.changed != nullptr ? (viewer->*entry.changed)() : nullptr;
        Core::ICapture* capture = entry.changed != nullptr ? viewer->GetCapture() : nullptr;
        const bool exposed = ExposeParam(attributes, entry.name, {2, entry.min, entry.max, value->GetValue()},
                                         [&](const auto& info) {
                                             return CreateParamProperty<C3DViewValue, float>(
                                                 value, info, &C3DViewValue::GetValue, &C3DViewValue::SetValue,
                                                 changed, capture);
                                         });
        // The ratios are left out, which matches the pre-parse: it records just the six transform
        // names for a persistent view.
        if (exposed && persistent && entry.setDefault != nullptr)
            m_modelFactory.AddPersistentName(name.c_str());
        // One failed exposure makes the whole element fail but does not stop the loop.
        result = exposed && result;
    }
    using GUI::OpenGL::COpenGLWidgetBase;
    const std::pair<const char*, const char* (COpenGLWidgetBase::*)() const> kTexts[] = {
        {"vendor", &COpenGLWidgetBase::GetVendor},
        {"renderer", &COpenGLWidgetBase::GetRenderer},
        {"version", &COpenGLWidgetBase::GetVersion},
    };
    for (const auto& [property, getter] : kTexts) {
        const std::string name = GetUsedDottedName(attributes, property);
        if (name.empty())
            continue;
        DataModel::Objects::CStringInfo info(name.c_str());
        // The three strings are published read-only, without a change event or a capture.
        auto* text = DataModel::CreateConstCaptureValueWrapper<COpenGLWidgetBase, DataModel::Objects::IConstStringInfo,
                                                                DataModel::Objects::CStringInfo, const char*>(
            viewer, info, getter, nullptr, nullptr);
        // The call stands left of the && so that it runs even after an earlier failure; the two
        // results below are combined the same way.
        result = m_skinData.GetModel().AddConstString(name.c_str(), text, &GetUsedNames(), true) && result;
    }

    result = ReadOffscreenAttributes(*viewer, attributes) && result;
    CCellSize size;
    size.size = Core::C2DSize(width, height);
    // Decided by whether the attribute is present, not by its value: "width" "0" is a fixed width
    // of 0, while no "width" at all lets the cell size itself.
    size.autoWidth = attributes.GetAttribute("width") == nullptr;
    size.autoHeight = attributes.GetAttribute("height") == nullptr;
    size.useSize = true;
    return OpenNativeWidget(*viewer, attributes, size, true) && result;
}

} // namespace Zorvik::AppEngine
