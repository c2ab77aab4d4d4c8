#pragma once

#include "Zorvik/CoreUtilities/CCodePageConverter.h"
#include "Zorvik/Graphics/CairoPath.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cairo.h>
#include <memory>
#include <vector>

namespace Zorvik::Graphics {

class IBitmap;
class IFontDescription;

// The drawing surface over a cairo context: nearly every operation is one cairo call. What it
// adds: angles in degrees with exact quarter turns, texts converted to UTF-8, a mask pattern of
// its own, the text-extent rules, and guards that keep the context out of cairo's sticky error
// states (transforms that cannot be inverted, unmatched restores and group pops, bad dashes,
// settings outside cairo's range), since one such error would stop all later drawing.
class CairoDrawSurface : public virtual IDrawSurface,
                         public IDrawSettings,
                         public IDrawTransform,
                         public IDrawClipping,
                         public IDrawFont,
                         public IDrawPatternFactory {
public:
    // Takes references of its own; the caller keeps and releases its reference.
    explicit CairoDrawSurface(cairo_t* context);
    ~CairoDrawSurface() override;
    CairoDrawSurface(const CairoDrawSurface&) = delete;
    CairoDrawSurface& operator=(const CairoDrawSurface&) = delete;

    // IDynamicObject
    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;

    // IDrawSurface
    IDrawSettings& GetSettings() override { return *this; }
    IDrawPath& GetPath() override { return m_path; }
    IDrawPatternSelect& GetSource() override { return m_sourceSelector; }
    IDrawPatternSelect& GetMask() override { return m_maskSelector; }
    IDrawTransform& GetTransform() override { return *this; }
    IDrawClipping& GetClipping() override { return *this; }
    IDrawFont& GetFont() override { return *this; }
    IDrawPatternFactory& GetPatterns() override { return *this; }
    void Paint() override;
    void PaintWithAlpha(double alpha) override;
    void PaintWithMask() override;
    void StrokePath() override;
    void FillPath() override;
    void ClipWithPath() override;
    void WriteText(const char* text) override;
    void SaveState() override;
    void RestoreState() override;
    void PushGroup() override;
    IDrawPattern* PopGroup() override;
    void ShowPage() override;
    void Flush() override;
    void MarkDirty() override;
    Core::C2DDoubleVector GetDeviceScale() const override;

    // IDrawSettings
    void SetAntialias(int antialias) override;
    void SetCompositingOperator(int compositingOperator) override;
    void SetFillRule(int fillRule) override;
    void SetTolerance(double tolerance) override;
    void SetLineWidth(double width) override;
    void SetLineCap(int lineCap) override;
    void SetLineJoin(int lineJoin) override;
    void SetDash(const double* dashes, int count, double offset) override;

    // IDrawTransform
    void Translate(double x, double y) override;
    void Scale(double sx, double sy) override;
    void Rotate(double angle) override;

    // IDrawClipping
    CDrawRectangle GetClipExtents() const override;
    void ResetClipping() override {}
    bool IsInClip(double x, double y) const override;

    // IDrawFont
    CDrawRectangle GetTextExtents(const char* text, int mode) const override;
    void GetTextSize(const char* text, int mode, double& width, double& height) const override;
    void SelectFontFace(const char* family, int slant, int weight) override;
    void SetFontSize(double size) override;
    void SetNativeFont(Platform::HFONT font) override;
    void SetFont(IFont* font) override;

    // IDrawPatternFactory
    IDrawPattern* NewRGB(double r, double g, double b) override;
    IDrawPattern* NewRGBA(double r, double g, double b, double a) override;
    IDrawPattern* NewBitmapPattern(const IBitmap& bitmap, double x, double y) override;
    IGradientDrawPattern* NewLinearGradient(double x0, double y0, double x1, double y1) override;
    IGradientDrawPattern* NewRadialGradient(double cx0, double cy0, double radius0, double cx1, double cy1,
                                            double radius1) override;

    cairo_t* GetContext() const { return m_context; }
    // Takes a reference to the pattern and releases the previous mask pattern.
    void SetMaskPattern(cairo_pattern_t* pattern);
    // Patterns keep this weakly, to find out whether their surface still lives.
    std::weak_ptr<CairoDrawSurface*> GetLivenessToken() const { return m_liveness; }

protected:
    // Moves the surface, its path and its source onto another context (an inert one once the
    // surface's context was handed back).
    void ReplaceContext(cairo_t* context);

private:
    class CairoSourcePatternSelector : public IDrawPatternSelect {
    public:
        explicit CairoSourcePatternSelector(cairo_t* context) : m_context(cairo_reference(context)) {}
        ~CairoSourcePatternSelector() override { cairo_destroy(m_context); }
        CairoSourcePatternSelector(const CairoSourcePatternSelector&) = delete;
        CairoSourcePatternSelector& operator=(const CairoSourcePatternSelector&) = delete;
        void SetRGB(double r, double g, double b) override;
        void SetRGBA(double r, double g, double b, double a) override;
        void SetBitmap(const IBitmap& bitmap, double x, double y, int extend, int filter) override;
        void ReplaceContext(cairo_t* context);

    private:
        cairo_t* m_context;
    };

    class CairoMaskPatternSelector : public IDrawPatternSelect {
    public:
        explicit CairoMaskPatternSelector(CairoDrawSurface& surface) : m_surface(surface) {}
        void SetRGB(double r, double g, double b) override;
        void SetRGBA(double r, double g, double b, double a) override;
        void SetBitmap(const IBitmap& bitmap, double x, double y, int extend, int filter) override;

    private:
        CairoDrawSurface& m_surface;
    };

    enum class EStateKind : char { Save, Group };

    // The pattern as a new object, or null when cairo could not make it; releases the
    // pattern reference it is given.
    template <typename TPattern>
    TPattern* AdoptPattern(cairo_pattern_t* pattern);
    void SelectFontWithDescription(Platform::HFONT font, const IFontDescription& description);
    // Multiplies the matrix into the transformation unless the result cannot be inverted.
    void ApplyTransform(const cairo_matrix_t& matrix);

    cairo_t* m_context;
    CairoPath m_path;
    cairo_pattern_t* m_maskPattern = nullptr;
    IBitmap* m_targetBitmap = nullptr;
    CairoMaskPatternSelector m_maskSelector;
    CairoSourcePatternSelector m_sourceSelector;
    mutable CoreUtilities::CCodePageConverter m_converter;
    std::vector<EStateKind> m_states;
    std::shared_ptr<CairoDrawSurface*> m_liveness;
};

} // namespace Zorvik::Graphics
