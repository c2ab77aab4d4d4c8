#pragma once

#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"

namespace Zorvik::GUI {
class CLightWidgetAdapter;
namespace LightWidgets {
class CTextLightWidget;
}
} // namespace Zorvik::GUI
namespace Zorvik::Graphics {
class IFont;
}

// What the settings dialog's pages share: their descriptions, the bindings that turn plain
// values into parameters for the toolkit's controls, labels and the scrolled content.
namespace Zorvik::Audio::Plugin::SettingsPaneParts {

enum EParamType : int { kBoolean = 0, kInteger = 1, kReal = 2 };

// A description of type, range and default, for bindings to copy.
inline DataModel::Objects::CParamInfo MakeInfo(int type, double min, double max, double defaultValue)
{
    return DataModel::Objects::CParamInfo(type, min, max, defaultValue);
}

// A parameter over an object's getter and setter, described by a copy of the info; the
// object's own event tells of changes. Owned by the caller.
template <class TObject, class TProperty, class G, class S>
DataModel::Objects::ICaptureParam* NewBinding(TObject* object, G getter, S setter, Core::IEventProvider* changed,
                                              const DataModel::Objects::CParamInfo& info)
{
    return DataModel::CreateCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                DataModel::Objects::CParamInfo, TProperty, TProperty>(
        object, info, getter, setter, changed, nullptr);
}

// The enabled state of a control, as a boolean parameter.
DataModel::Objects::ICaptureParam* NewEnableBinding(Core::IEnable& object);
// An observable bool, as a boolean parameter.
DataModel::Objects::ICaptureParam* NewBoolBinding(Core::TIValue<bool>& value);

// A transparent, self-sizing line of text in a copy of the font, left-aligned.
GUI::LightWidgets::CTextLightWidget* NewLabel(const char* text, const Graphics::IFont& font);

// The scrolled content of a page: light widgets over the window colour.
GUI::CLightWidgetAdapter* NewPaneContent();

} // namespace Zorvik::Audio::Plugin::SettingsPaneParts
