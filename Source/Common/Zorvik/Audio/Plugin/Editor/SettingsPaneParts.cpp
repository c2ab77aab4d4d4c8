/*
 * Builds the small pieces that settings pages are put together from: boolean parameters over
 * existing objects, and light widgets made with new and returned as raw pointers. Both bindings go
 * through NewBinding, which works on the object's address with its getter, setter and change
 * event, so the object must outlive the parameter.
 */
#include "Zorvik/Audio/Plugin/Editor/SettingsPaneParts.h"

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/Graphics/CColorDrawer.h"

namespace Zorvik::Audio::Plugin::SettingsPaneParts {

DataModel::Objects::ICaptureParam* NewEnableBinding(Core::IEnable& object)
{
    // The described default is 0 (off), whatever state the object is in when it is bound.
    return NewBinding<Core::IEnable, bool>(&object, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable,
                                           object.GetEnableChangedEvent(), MakeInfo(kBoolean, 0, 1, 0));
}

DataModel::Objects::ICaptureParam* NewBoolBinding(Core::TIValue<bool>& value)
{
    return NewBinding<Core::TIValue<bool>, bool>(&value, &Core::TIConstValue<bool>::GetValue,
                                                 &Core::TIValue<bool>::SetValue, value.GetValueChangedEvent(),
                                                 MakeInfo(kBoolean, 0, 1, 0));
}

GUI::LightWidgets::CTextLightWidget* NewLabel(const char* text, const Graphics::IFont& font)
{
    auto* label = new GUI::LightWidgets::CTextLightWidget(true);
    label->m_text.SetValue(text);
    // Only the horizontal alignment is set here; the other fields stay as CTextLayout constructs
    // them.
    Graphics::CTextLayout layout;
    layout.horizontalAlignment = 0;
    label->m_drawer.SetTextLayout(layout);
    label->m_drawer.SetFont(font);
    label->m_drawer.SetAutoSize(true);
    return label;
}

GUI::CLightWidgetAdapter* NewPaneContent()
{
    // The window colour is looked up once, when the content is built.
    auto* root = new GUI::LightWidgets::CGraphicsLightWidget(
        new Graphics::CColorDrawer(GUI::GetSystemColor(GUI::kSystemColorWindow), false), true);
    root->SetMouseSensitive(false);
    return new GUI::CLightWidgetAdapter(root, true);
}

} // namespace Zorvik::Audio::Plugin::SettingsPaneParts
