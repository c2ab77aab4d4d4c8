/*
 * Drives a cairo context whose path and source helpers work on the same context. A cairo context
 * that meets an error stays in it and ignores further drawing, so the setters and transforms drop
 * unusable values and keep the last good setting. Saved states and groups share one stack, so that
 * a restore or pop that does not match the latest entry does nothing. New patterns go through
 * AdoptPattern, which settles who gives up the cairo reference.
 */
#include "Zorvik/Graphics/CairoDrawSurface.h"

#include "Platform/Gdi/GdiCairo.h"
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CFontDescription.h"
#include "Zorvik/Graphics/FontHandles.h"
#include "Zorvik/Graphics/IFont.h"
#include "Zorvik/Graphics/CairoPattern.h"
#include "Zorvik/Graphics/IBitmap.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace Zorvik::Graphics {

namespace {

// Both ends count as inside; the setters rely on this check before they cast a number to a cairo
// enum.
bool IsInRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

bool SameGUID(const char* a, const char* b)
{
    // strcmp must not get a null, so a null identifier matches nothing.
    return a != nullptr && std::strcmp(a, b) == 0;
}

} // namespace

CairoDrawSurface::CairoDrawSurface(cairo_t* context)
    : m_context(cairo_reference(context)), m_path(context), m_maskSelector(*this), m_sourceSelector(context),
      m_liveness(std::make_shared<CairoDrawSurface*>(this))
{
    // Only reserves room; nesting deeper than 16 still works, as the vector grows.
    m_states.reserve(16);
}

CairoDrawSurface::~CairoDrawSurface()
{
    // Given up before the context, so a weak pointer to it has expired by then if nobody else owns
    // it.
    m_liveness.reset();
    cairo_destroy(m_context);
    if (m_maskPattern != nullptr)
        cairo_pattern_destroy(m_maskPattern);
    delete m_targetBitmap;
}

void CairoDrawSurface::ReplaceContext(cairo_t* context)
{
    cairo_t* old = m_context;
    // The new context is referenced before the old one is destroyed, so passing the current
    // context again does not free it.
    m_context = cairo_reference(context);
    m_path.ReplaceContext(context);
    m_sourceSelector.ReplaceContext(context);
    // The recorded entries belong to the old context; restoring them on the new one would be an
    // unmatched cairo_restore, which is an error.
    m_states.clear();
    cairo_destroy(old);
}

const void* CairoDrawSurface::GetInterface(const char* interfaceGUID) const
{
    return const_cast<CairoDrawSurface*>(this)->GetInterface(interfaceGUID);
}

void* CairoDrawSurface::GetInterface(const char* interfaceGUID)
{
    // The context is lent without an extra reference.
    if (SameGUID(interfaceGUID, CairoContextGUID))
        return m_context;
    if (SameGUID(interfaceGUID, DeviceContextGUID))
        return GetContextDC(m_context);
    if (SameGUID(interfaceGUID, TargetBitmapGUID)) {
        // Created on first request and kept; the destructor deletes it, so callers must not.
        if (m_targetBitmap == nullptr)
            m_targetBitmap = GetContextTargetBitmap(m_context);
        return m_targetBitmap;
    }
    return nullptr;
}

void CairoDrawSurface::Paint()
{
    cairo_paint(m_context);
}

void CairoDrawSurface::PaintWithAlpha(double alpha)
{
    cairo_paint_with_alpha(m_context, alpha);
}

// Without a mask the source is painted over the whole clip.
void CairoDrawSurface::PaintWithMask()
{
    if (m_maskPattern != nullptr)
        cairo_mask(m_context, m_maskPattern);
    else
        cairo_paint(m_context);
}

// Like FillPath and ClipWithPath, keeps the current path, so one path can be filled and then
// stroked; a new shape needs the path cleared first.
void CairoDrawSurface::StrokePath()
{
    cairo_stroke_preserve(m_context);
}

void CairoDrawSurface::FillPath()
{
    cairo_fill_preserve(m_context);
}

void CairoDrawSurface::ClipWithPath()
{
    cairo_clip_preserve(m_context);
}

void CairoDrawSurface::WriteText(const char* text)
{
    const char* utf8 = m_converter.ConvertAnsiToUtf8(text);
    // Text that gives no UTF-8 string draws nothing, as cairo_show_text expects UTF-8.
    if (utf8 != nullptr)
        cairo_show_text(m_context, utf8);
}

void CairoDrawSurface::SaveState()
{
    m_states.push_back(EStateKind::Save);
    cairo_save(m_context);
}

void CairoDrawSurface::RestoreState()
{
    // After SaveState and PushGroup the top entry is the group, so a restore is ignored until
    // PopGroup has run.
    if (m_states.empty() || m_states.back() != EStateKind::Save)
        return;
    m_states.pop_back();
    cairo_restore(m_context);
}

void CairoDrawSurface::PushGroup()
{
    m_states.push_back(EStateKind::Group);
    cairo_push_group(m_context);
}

// Gives null when the latest entry is not a group. Otherwise cairo hands over a reference to the
// group's pattern, which AdoptPattern settles.
IDrawPattern* CairoDrawSurface::PopGroup()
{
    if (m_states.empty() || m_states.back() != EStateKind::Group)
        return nullptr;
    m_states.pop_back();
    return AdoptPattern<CairoPattern>(cairo_pop_group(m_context));
}

void CairoDrawSurface::ShowPage()
{
    cairo_show_page(m_context);
}

// Finishes pending drawing before other code touches the target's pixels; MarkDirty is its
// counterpart after such code has changed them.
void CairoDrawSurface::Flush()
{
    if (cairo_surface_t* target = cairo_get_target(m_context))
        cairo_surface_flush(target);
}

void CairoDrawSurface::MarkDirty()
{
    if (cairo_surface_t* target = cairo_get_target(m_context))
        cairo_surface_mark_dirty(target);
}

Core::C2DDoubleVector CairoDrawSurface::GetDeviceScale() const
{
    if (cairo_status(m_context) != CAIRO_STATUS_SUCCESS)
        return Core::C2DDoubleVector(0, 0);
    double x = 1;
    double y = 1;
    // A distance ignores the translation, so a matrix that scales by 2 and 3 gives (2, 3) wherever
    // the origin lies.
    cairo_user_to_device_distance(m_context, &x, &y);
    return Core::C2DDoubleVector(x, y);
}

void CairoDrawSurface::SetAntialias(int antialias)
{
    if (IsInRange(antialias, CAIRO_ANTIALIAS_DEFAULT, CAIRO_ANTIALIAS_BEST))
        cairo_set_antialias(m_context, static_cast<cairo_antialias_t>(antialias));
}

void CairoDrawSurface::SetCompositingOperator(int compositingOperator)
{
    if (IsInRange(compositingOperator, CAIRO_OPERATOR_CLEAR, CAIRO_OPERATOR_HSL_LUMINOSITY))
        cairo_set_operator(m_context, static_cast<cairo_operator_t>(compositingOperator));
}

void CairoDrawSurface::SetFillRule(int fillRule)
{
    if (IsInRange(fillRule, CAIRO_FILL_RULE_WINDING, CAIRO_FILL_RULE_EVEN_ODD))
        cairo_set_fill_rule(m_context, static_cast<cairo_fill_rule_t>(fillRule));
}

void CairoDrawSurface::SetTolerance(double tolerance)
{
    if (std::isfinite(tolerance))
        cairo_set_tolerance(m_context, tolerance);
}

void CairoDrawSurface::SetLineWidth(double width)
{
    if (std::isfinite(width))
        cairo_set_line_width(m_context, width);
}

void CairoDrawSurface::SetLineCap(int lineCap)
{
    if (IsInRange(lineCap, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_SQUARE))
        cairo_set_line_cap(m_context, static_cast<cairo_line_cap_t>(lineCap));
}

void CairoDrawSurface::SetLineJoin(int lineJoin)
{
    if (IsInRange(lineJoin, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_BEVEL))
        cairo_set_line_join(m_context, static_cast<cairo_line_join_t>(lineJoin));
}

void CairoDrawSurface::SetDash(const double* dashes, int count, double offset)
{
    // A count of 0 needs no array and is passed on, which turns dashing off.
    if (count < 0 || (count > 0 && dashes == nullptr) || !std::isfinite(offset))
        return;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(dashes[i]) || dashes[i] < 0)
            return;
        total += dashes[i];
    }
    // cairo rejects a pattern of zeros alone; a single zero among positive lengths, such as 0 and
    // 4, is allowed.
    if (count > 0 && total == 0)
        return;
    cairo_set_dash(m_context, dashes, count, offset);
}

// Applies a transform only if the combined matrix stays finite and invertible. Scale(0, 1), for
// example, would flatten everything to a line and put the context into an error state, so it is
// dropped and the old matrix stays.
void CairoDrawSurface::ApplyTransform(const cairo_matrix_t& matrix)
{
    cairo_matrix_t current;
    cairo_get_matrix(m_context, &current);
    cairo_matrix_t result;
    // The new matrix comes first in the product, so it acts before the current one, as in
    // cairo_transform.
    cairo_matrix_multiply(&result, &matrix, &current);
    // cairo_matrix_invert overwrites its argument, so the test runs on a copy.
    cairo_matrix_t check = result;
    if (!std::isfinite(result.xx) || !std::isfinite(result.yx) || !std::isfinite(result.xy)
        || !std::isfinite(result.yy) || !std::isfinite(result.x0) || !std::isfinite(result.y0)
        || cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_transform(m_context, &matrix);
}

void CairoDrawSurface::Translate(double x, double y)
{
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, x, y);
    ApplyTransform(matrix);
}

void CairoDrawSurface::Scale(double sx, double sy)
{
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, sx, sy);
    ApplyTransform(matrix);
}

// Takes degrees and brings them into 0 to 360: 450 becomes 90 and -90 becomes 270. A positive
// angle turns the x axis towards the y axis, which is clockwise where y grows downwards.
void CairoDrawSurface::Rotate(double angle)
{
    if (!std::isfinite(angle))
        return;
    double a = std::fmod(angle, 360.0);
    if (a < 0)
        a += 360.0;
    cairo_matrix_t matrix;
    // Quarter turns get exact matrices, so rotated bitmaps and texts land on whole pixels.
    if (a == 0)
        return;
    if (a == 90)
        cairo_matrix_init(&matrix, 0, 1, -1, 0, 0, 0);
    else if (a == 180)
        cairo_matrix_init(&matrix, -1, 0, 0, -1, 0, 0);
    else if (a == 270)
        cairo_matrix_init(&matrix, 0, -1, 1, 0, 0, 0);
    else
        cairo_matrix_init_rotate(&matrix, a * std::numbers::pi / 180.0);
    ApplyTransform(matrix);
}

CDrawRectangle CairoDrawSurface::GetClipExtents() const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(m_context, &x1, &y1, &x2, &y2);
    // cairo reports two corners, so the size is their difference.
    return CDrawRectangle(x1, y1, x2 - x1, y2 - y1);
}

bool CairoDrawSurface::IsInClip(double x, double y) const
{
    return cairo_in_clip(m_context, x, y) != 0;
}

// Measures from the text's origin and widens the box for ink to its left: a bearing of -2 and an
// advance of 50 give x -2 and width 52, while a bearing of 3 gives x 0 and width 50. Text that
// cannot be converted gives a default rectangle.
CDrawRectangle CairoDrawSurface::GetTextExtents(const char* text, int mode) const
{
    const char* utf8 = m_converter.ConvertAnsiToUtf8(text);
    if (utf8 == nullptr)
        return CDrawRectangle();
    cairo_text_extents_t extents{};
    cairo_text_extents(m_context, utf8, &extents);
    CDrawRectangle result;
    result.x = extents.x_bearing < 0 ? extents.x_bearing : 0;
    result.y = extents.y_bearing;
    result.width = extents.x_advance + (extents.x_bearing < 0 ? -extents.x_bearing : 0);
    result.height = extents.height;
    // Mode 1 takes the height from the font, not the letters, so lines of one font are equally
    // high: ascent 12 and descent 4 give y -12 and height 16.
    if (mode == 1) {
        cairo_font_extents_t font{};
        cairo_font_extents(m_context, &font);
        result.y = -font.ascent;
        result.height = font.ascent + font.descent;
    }
    return result;
}

void CairoDrawSurface::GetTextSize(const char* text, int mode, double& width, double& height) const
{
    CDrawRectangle extents = GetTextExtents(text, mode);
    width = extents.width;
    height = extents.height;
}

void CairoDrawSurface::SelectFontFace(const char* family, int slant, int weight)
{
    if (family == nullptr || !IsInRange(slant, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_SLANT_OBLIQUE)
        || !IsInRange(weight, CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD))
        return;
    cairo_select_font_face(m_context, family, static_cast<cairo_font_slant_t>(slant),
                           static_cast<cairo_font_weight_t>(weight));
}

void CairoDrawSurface::SetFontSize(double size)
{
    if (std::isfinite(size))
        cairo_set_font_size(m_context, Platform::LimitFontPixelSize(size));
}

// Sets smoothing, face and size in turn. The options start from the context's own, so a quality
// outside 0 to 3 keeps its smoothing. With a null font the face is picked by name, bold above
// weight 400, and the size stays as it was.
void CairoDrawSurface::SelectFontWithDescription(Platform::HFONT font, const IFontDescription& description)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_get_font_options(m_context, options);
    switch (description.GetQuality()) {
    case 0:
    case 2:
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_SUBPIXEL);
        break;
    case 1:
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        break;
    case 3:
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        break;
    default:
        break;
    }
    cairo_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
    if (font == nullptr) {
        SelectFontFace(description.GetFaceName(), description.IsItalic() ? kFontSlantItalic : kFontSlantNormal,
                       description.GetWeight() > 400 ? kFontWeightBold : kFontWeightNormal);
        return;
    }
    if (cairo_font_face_t* face = Platform::CreateFontFaceForHFont(font)) {
        cairo_set_font_face(m_context, face);
        // The context holds its own reference to the face, so the one from creation is given up
        // here.
        cairo_font_face_destroy(face);
    }
    SetFontSize(GetHFontPixelHeight(font, static_cast<Platform::HDC>(GetInterface(DeviceContextGUID))));
}

void CairoDrawSurface::SetNativeFont(Platform::HFONT font)
{
    if (font == nullptr) {
        // A null face makes cairo go back to its default font.
        cairo_set_font_face(m_context, nullptr);
        return;
    }
    CFontDescription description;
    ReadFontDescriptionFromHFont(font, description);
    SelectFontWithDescription(font, description);
}

void CairoDrawSurface::SetFont(IFont* font)
{
    if (font == nullptr)
        SetNativeFont(nullptr);
    else
        SelectFontWithDescription(font->GetNativeHandle(), font->GetDescription());
}

// Uses up the caller's reference on success and failure alike, so the callers do not destroy the
// pattern. The wrapper therefore has to hold a reference of its own. A pattern in an error state
// gives null.
template <typename TPattern>
TPattern* CairoDrawSurface::AdoptPattern(cairo_pattern_t* pattern)
{
    TPattern* result = nullptr;
    if (pattern != nullptr && cairo_pattern_status(pattern) == CAIRO_STATUS_SUCCESS)
        result = new TPattern(*this, pattern);
    cairo_pattern_destroy(pattern);
    return result;
}

IDrawPattern* CairoDrawSurface::NewRGB(double r, double g, double b)
{
    return AdoptPattern<CairoPattern>(cairo_pattern_create_rgb(r, g, b));
}

IDrawPattern* CairoDrawSurface::NewRGBA(double r, double g, double b, double a)
{
    return AdoptPattern<CairoPattern>(cairo_pattern_create_rgba(r, g, b, a));
}

IDrawPattern* CairoDrawSurface::NewBitmapPattern(const IBitmap& bitmap, double x, double y)
{
    cairo_surface_t* surface = CreateBitmapSurface(bitmap);
    if (surface == nullptr)
        return nullptr;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // The pattern keeps the surface alive by its own reference.
    cairo_surface_destroy(surface);
    cairo_matrix_t matrix;
    // A pattern matrix maps drawing coordinates to pattern coordinates, hence the minus signs:
    // with x 10, the drawing position 10 reads bitmap column 0.
    cairo_matrix_init_translate(&matrix, -x, -y);
    cairo_pattern_set_matrix(pattern, &matrix);
    return AdoptPattern<CairoPattern>(pattern);
}

IGradientDrawPattern* CairoDrawSurface::NewLinearGradient(double x0, double y0, double x1, double y1)
{
    return AdoptPattern<CairoGradientPattern>(cairo_pattern_create_linear(x0, y0, x1, y1));
}

IGradientDrawPattern* CairoDrawSurface::NewRadialGradient(double cx0, double cy0, double radius0, double cx1,
                                                          double cy1, double radius1)
{
    return AdoptPattern<CairoGradientPattern>(cairo_pattern_create_radial(cx0, cy0, radius0, cx1, cy1, radius1));
}

void CairoDrawSurface::SetMaskPattern(cairo_pattern_t* pattern)
{
    cairo_pattern_t* old = m_maskPattern;
    // Referenced before the old mask is released, so setting the same pattern again keeps it
    // alive; null removes the mask.
    m_maskPattern = pattern != nullptr ? cairo_pattern_reference(pattern) : nullptr;
    if (old != nullptr)
        cairo_pattern_destroy(old);
}

} // namespace Zorvik::Graphics
