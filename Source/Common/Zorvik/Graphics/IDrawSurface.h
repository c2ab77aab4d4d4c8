#pragma once

#include "Zorvik/Core/C2DDoubleVector.h"
#include "Zorvik/Graphics/DrawEnums.h"
#include "Zorvik/Graphics/IDrawClipping.h"
#include "Zorvik/Graphics/IDrawFont.h"
#include "Zorvik/Graphics/IDrawPath.h"
#include "Zorvik/Graphics/IDrawPatternFactory.h"
#include "Zorvik/Graphics/IDrawPatternSelect.h"
#include "Zorvik/Graphics/IDrawSettings.h"
#include "Zorvik/Graphics/IDrawTransform.h"
#include "Zorvik/Runtime/IDynamicObject.h"

namespace Zorvik::Graphics {

// The one drawing interface: a current path, a source and a mask, a transformation, a clip
// and a font. The accessors return parts of the surface itself. Asked by interface GUID, a
// surface answers its cairo context, its device context and its target bitmap.
class IDrawSurface : public virtual Runtime::IDynamicObject {
public:
    static constexpr char CairoContextGUID[] = "{EFF15238-B378-4259-BF2A-958202B7F8A2}";
    static constexpr char DeviceContextGUID[] = "{C2CE2AC1-241E-42EF-8AE6-A24463B7B392}";
    static constexpr char TargetBitmapGUID[] = "{B7124001-4058-4C35-8760-A88EF7DA49C8}";

    virtual IDrawSettings& GetSettings() = 0;
    virtual IDrawPath& GetPath() = 0;
    virtual IDrawPatternSelect& GetSource() = 0;
    virtual IDrawPatternSelect& GetMask() = 0;
    virtual IDrawTransform& GetTransform() = 0;
    virtual IDrawClipping& GetClipping() = 0;
    virtual IDrawFont& GetFont() = 0;
    virtual IDrawPatternFactory& GetPatterns() = 0;

    virtual void Paint() = 0;
    virtual void PaintWithAlpha(double alpha) = 0;
    // Masks with the chosen mask pattern; paints like Paint without one.
    virtual void PaintWithMask() = 0;
    // The three keep the path.
    virtual void StrokePath() = 0;
    virtual void FillPath() = 0;
    virtual void ClipWithPath() = 0;
    virtual void WriteText(const char* text) = 0;
    // Unmatched restores and pops are ignored; the mask pattern is not part of the state.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    virtual void PushGroup() = 0;
    // The group as a new pattern owned by the caller; null without a pushed group.
    virtual IDrawPattern* PopGroup() = 0;
    virtual void ShowPage() = 0;
    virtual void Flush() = 0;
    virtual void MarkDirty() = 0;
    // User distance (1, 1) in device space.
    virtual Core::C2DDoubleVector GetDeviceScale() const = 0;
};

} // namespace Zorvik::Graphics
