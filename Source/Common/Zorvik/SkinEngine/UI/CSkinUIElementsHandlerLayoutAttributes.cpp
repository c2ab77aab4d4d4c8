#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Layout/CGroupLayoutCell.h"
#include "Zorvik/Layout/ILayoutOptions.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zorvik::AppEngine {

namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Core::C2DVector;
using Layout::CGroupLayoutCell;
using Layout::IGroupLayoutCell;
using Layout::ILayoutCell;
using Layout::ILayoutOptions;

constexpr double kLargestInt = INT_MAX;

CPropertyDescription WholeNumber(const char* displayName, double min, double max, double defaultValue)
{
    CPropertyDescription description{1, min, max, defaultValue};
    description.wholeNumbers = true;
    description.displayName = displayName;
    return description;
}

CPropertyDescription Named(const char* displayName, int type, double max, double defaultValue, const char* texts)
{
    CPropertyDescription description{type, 0.0, max, defaultValue, texts};
    description.displayName = displayName;
    return description;
}

// A size, position or offset component published on its own.
template <class TObject, class TStruct, class TGetter, class TSetter>
auto* NewFieldProperty(TObject& object, TGetter getter, TSetter setter, bool first, Core::IEventProvider* changed)
{
    return new TParamFieldProperty<TObject, TStruct>(
        &object, getter, setter, first ? &DataModel::GetFirstField<TStruct> : &DataModel::GetSecondField<TStruct>,
        first ? &DataModel::SetFirstField<TStruct> : &DataModel::SetSecondField<TStruct>, changed, nullptr);
}

} // namespace

bool CSkinUIElementsHandler::ReadLayoutAttributes(IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes)
{
    IGroupLayoutCell::CInternalAlign align{Core::Align::kHAlignCenter, Core::Align::kVAlignCenter};
    if (IsAttributeEqual(attributes, "internal_v_align", "top"))
        align.v = Core::Align::kVAlignTop;
    else if (IsAttributeEqual(attributes, "internal_v_align", "bottom"))
        align.v = Core::Align::kVAlignBottom;
    if (IsAttributeEqual(attributes, "internal_h_align", "left"))
        align.h = Core::Align::kHAlignLeft;
    else if (IsAttributeEqual(attributes, "internal_h_align", "right"))
        align.h = Core::Align::kHAlignRight;
    cell.SetInternalAlign(align);
    cell.SetDisplayed(!IsAttributeEqual(attributes, "display", "false"));
    cell.SetOffset(C2DVector(ReadSkinLengthAttribute(attributes, "h_offset", 0), ReadSkinLengthAttribute(attributes, "v_offset", 0)));
    double scaling = 1.0;
    bool result = m_parser.ReadFormulaDoubleAttribute(attributes, "scaling", scaling);
    // A failed formula, and a number that is not finite, leave the cell unscaled.
    if (!result || !std::isfinite(scaling))
        scaling = 1.0;
    cell.SetScaling(scaling);
    cell.SetMinSize(C2DSize(ReadSkinLengthAttribute(attributes, "min_width", -1), ReadSkinLengthAttribute(attributes, "min_height", -1)));
    cell.SetMaxSize(C2DSize(ReadSkinLengthAttribute(attributes, "max_width", -1), ReadSkinLengthAttribute(attributes, "max_height", -1)));
    if (!result)
        return false;

    const auto margin = [&](const char* name, const char* displayName, int (IGroupLayoutCell::*get)() const,
                            void (IGroupLayoutCell::*set)(int)) {
        const std::string bound(name);
        const double min = ReadIntAttribute(attributes, ("min_" + bound).c_str(), -100);
        const double max = ReadIntAttribute(attributes, ("max_" + bound).c_str(), 100);
        return ExposeParam(attributes, name, WholeNumber(displayName, min, max, (cell.*get)()),
                           [&](const auto& info) {
                               return CreateParamProperty<IGroupLayoutCell, int>(&cell, info, get, set, nullptr, nullptr);
                           });
    };
    result = margin("h_margin", "H Margin", &IGroupLayoutCell::GetHMargin, &IGroupLayoutCell::SetHMargin) &&
             margin("v_margin", "V Margin", &IGroupLayoutCell::GetVMargin, &IGroupLayoutCell::SetVMargin);
    result = result && ExposeParam(attributes, "internal_h_align",
                                   Named("Internal H-Align", 1, 2, cell.GetInternalHAlign(), "left;center;right"),
                                   [&](const auto& info) {
                                       return CreateParamProperty<IGroupLayoutCell, Core::Align::EHAlign>(
                                           &cell, info, &IGroupLayoutCell::GetInternalHAlign,
                                           &IGroupLayoutCell::SetInternalHAlign, nullptr, nullptr);
                                   });
    result = result && ExposeParam(attributes, "internal_v_align",
                                   Named("Internal V-Align", 1, 2, cell.GetInternalVAlign(), "top;center;bottom"),
                                   [&](const auto& info) {
                                       return CreateParamProperty<IGroupLayoutCell, Core::Align::EVAlign>(
                                           &cell, info, &IGroupLayoutCell::GetInternalVAlign,
                                           &IGroupLayoutCell::SetInternalVAlign, nullptr, nullptr);
                                   });
    result = result && ExposeParam(attributes, "display", Named("Display", 0, 1, cell.IsDisplayed(), "false;true"),
                                   [&](const auto& info) {
                 return CreateParamProperty<ILayoutCell, bool>(
                     &cell, info, &ILayoutCell::IsDisplayed, &ILayoutCell::SetDisplayed,
                                                             nullptr, nullptr);
             });
    result = result && ExposeParam(attributes, "scaling",
                                   Named("Scaling", 2, std::max(cell.GetScaling(), 100.0), cell.GetScaling(), nullptr),
                                   [&](const auto& info) {
                                       return CreateParamProperty<ILayoutCell, double>(
                                           &cell, info, &ILayoutCell::GetScaling, &ILayoutCell::SetScaling, nullptr, nullptr);
                                   });

    const auto exposeField = [&](const char* name, const char* displayName, double min, auto get, auto set, bool first,
                                 Core::IEventProvider* changed) {
        const C2DSize size = (cell.*get)();
        return ExposeParam(attributes, name,
                           WholeNumber(displayName, min, kLargestInt, first ? size.width : size.height), [&] {
                               return NewFieldProperty<ILayoutCell, C2DSize>(cell, get, set, first, changed);
                           });
    };
    Core::IEventProvider* resized = &cell.GetSizeChangedEvent();
    result = result && exposeField("width", "Width", 0, &ILayoutCell::GetSize, &ILayoutCell::SetSize, true, resized);
    result = result && exposeField("height", "Height", 0, &ILayoutCell::GetSize, &ILayoutCell::SetSize, false, resized);
    result = result && exposeField("min_width", "Min Width", -1, &ILayoutCell::GetMinSize, &ILayoutCell::SetMinSize,
                                   true, nullptr);
    result = result && exposeField("min_height", "Min Height", -1, &ILayoutCell::GetMinSize, &ILayoutCell::SetMinSize,
                                   false, nullptr);
    result = result && exposeField("max_width", "Max Width", -1, &ILayoutCell::GetMaxSize, &ILayoutCell::SetMaxSize,
                                   true, nullptr);
    result = result && exposeField("max_height", "Max Height", -1, &ILayoutCell::GetMaxSize, &ILayoutCell::SetMaxSize,
                                   false, nullptr);
    const C2DPoint position = cell.GetPosition();
    for (const bool first : {true, false}) {
        result = result && ExposeParam(attributes, first ? "h_position" : "v_position",
                                       WholeNumber(first ? "H Position" : "V Position", 0, kLargestInt,
                                                   first ? position.x : position.y),
                                       [&](const auto& info) {
                                           return CreateConstParamFieldProperty<ILayoutCell, C2DPoint>(
                                               &cell, info, &ILayoutCell::GetPosition,
                                               first ? &DataModel::GetFirstField<C2DPoint>
                                                     : &DataModel::GetSecondField<C2DPoint>,
                                               &cell.GetPositionChangedEvent());
                                       });
    }
    for (const bool first : {true, false}) {
        result = result && ExposeParam(attributes, first ? "h_offset" : "v_offset",
                                       WholeNumber(first ? "Horizontal Offset" : "Vertical Offset", 0, kLargestInt, 0),
                                       [&] {
                                           return NewFieldProperty<ILayoutCell, C2DVector>(
                                               cell, &ILayoutCell::GetOffset, &ILayoutCell::SetOffset, first, nullptr);
                                       });
    }
    return result;
}

bool CSkinUIElementsHandler::ReadGroupLayoutAttributes(CGroupLayoutCell& cell,
                                                       const Containers::IConstNamedAttributes& attributes)
{
    bool result = ReadLayoutAttributes(cell, attributes);
    cell.SetReflow(IsAttributeEqual(attributes, "reflow", "true"));
    cell.SetFlip(IsAttributeEqual(attributes, "flip", "true"));
    cell.SetSpacingFlex(ReadFiniteDoubleAttribute(attributes, "spacing_flex", 0.0));
    if (!result)
        return false;
    result = ExposeParam(attributes, "layout_type",
                         Named("Layout", 1, 2, cell.GetLayoutType(), "horizontal;vertical;stack"),
                         [&](const auto& info) {
                             return CreateParamProperty<CGroupLayoutCell, int>(
                                 &cell, info, &CGroupLayoutCell::GetLayoutType,
                                                                             &CGroupLayoutCell::SetLayoutType, nullptr,
                                                                             nullptr);
                         });
    const double minSpacing = ReadIntAttribute(attributes, "min_spacing", -100);
    const double maxSpacing = ReadIntAttribute(attributes, "max_spacing", 100);
    result = result && ExposeParam(attributes, "spacing", WholeNumber("Spacing", minSpacing, maxSpacing, cell.GetSpacing()),
                                   [&](const auto& info) {
                                       return CreateParamProperty<CGroupLayoutCell, int>(
                                           &cell, info, &CGroupLayoutCell::GetSpacing, &CGroupLayoutCell::SetSpacing, nullptr,
                                           nullptr);
                                   });
    result = result && ExposeParam(attributes, "reflow", Named("Reflow", 0, 1, cell.GetReflow(), "Off;On"),
                                   [&](const auto& info) {
                 return CreateParamProperty<CGroupLayoutCell, bool>(&cell, info, &CGroupLayoutCell::GetReflow,
                                                                  &CGroupLayoutCell::SetReflow, nullptr, nullptr);
             });
    return result;
}

bool CSkinUIElementsHandler::ReadCellAttributes(ILayoutOptions* options, const Containers::IConstNamedAttributes& attributes)
{
    if (options == nullptr)
        return true;
    if (IsAttributeEqual(attributes, "h_align", "left"))
        options->SetHAlign(Core::Align::kHAlignLeft);
    else if (IsAttributeEqual(attributes, "h_align", "right"))
        options->SetHAlign(Core::Align::kHAlignRight);
    if (IsAttributeEqual(attributes, "v_align", "top"))
        options->SetVAlign(Core::Align::kVAlignTop);
    else if (IsAttributeEqual(attributes, "v_align", "bottom"))
        options->SetVAlign(Core::Align::kVAlignBottom);
    if (attributes.GetAttribute("h_position") != nullptr)
        options->SetHPosition(ReadSkinLengthAttribute(attributes, "h_position", 0));
    if (attributes.GetAttribute("v_position") != nullptr)
        options->SetVPosition(ReadSkinLengthAttribute(attributes, "v_position", 0));
    double fraction = 0.0;
    if (ReadPercentage(attributes.GetAttribute("width"), fraction))
        options->SetRelativeWidth(static_cast<float>(fraction));
    if (ReadPercentage(attributes.GetAttribute("height"), fraction))
        options->SetRelativeHeight(static_cast<float>(fraction));
    options->SetFlex(static_cast<float>(ReadFiniteDoubleAttribute(attributes, "flex", 0.0)));

    bool result = ExposeParam(attributes, "h_align", Named("H Align", 1, 2, options->GetHAlign(), "left;center;right"),
                              [&](const auto& info) {
        return CreateParamProperty<ILayoutOptions, Core::Align::EHAlign>(options, info, &ILayoutOptions::GetHAlign,
                                                                        &ILayoutOptions::SetHAlign, nullptr, nullptr);
    });
    result = result && ExposeParam(attributes, "v_align", Named("V Align", 1, 2, options->GetVAlign(), "top;center;bottom"),
                                   [&](const auto& info) {
                                       return CreateParamProperty<ILayoutOptions, Core::Align::EVAlign>(
                                           options, info, &ILayoutOptions::GetVAlign, &ILayoutOptions::SetVAlign, nullptr,
                                           nullptr);
                                   });
    CPropertyDescription flex = WholeNumber("Flex", 0, 100, options->GetFlex());
    flex.type = 2;
    result = result && ExposeParam(attributes, "flex", flex, [&](const auto& info) {
                 return CreateParamProperty<ILayoutOptions, float>(
                     options, info, &ILayoutOptions::GetFlex, &ILayoutOptions::SetFlex,
                                                                 nullptr, nullptr);
             });
    return result;
}

} // namespace Zorvik::AppEngine
