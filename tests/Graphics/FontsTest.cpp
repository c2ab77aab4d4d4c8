/*
 * Checks font descriptions, the native fonts made from them, the manager that lets equal
 * descriptions share a native font, and the font state a surface passes to cairo. A font follows
 * its own description, so a change made through GetDescription shows in the next handle, metric or
 * SetFont call. Sharing is judged by comparing handles and the manager's count, and surface state
 * by asking the cairo context directly.
 */
#include "PixelReading.h"
#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CFont.h"
#include "Zorvik/Graphics/CFontManager.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Graphics/FontHandles.h"

#include <gtest/gtest.h>

#include <string>

namespace Zorvik::Graphics::Tests {
namespace {

// Counts how often an event fires. The command is bound to this object's address, so a counter
// must stay in place, and be removed as a listener, before it goes away.
struct CChangeCounter {
    bool Count()
    {
        ++count;
        return true;
    }
    int count = 0;
    Core::TCommand<CChangeCounter> command{this, &CChangeCounter::Count};
};

// Height mode 1 is the one that reaches the native font as a negative height; mode 0 gives a
// positive one, the height of the whole cell.
CFontDescription DescriptionOf(const char* face, int height)
{
    CFontDescription description;
    description.SetFaceName(face);
    description.SetHeight(height, 1);
    return description;
}

TEST(FontDescriptionTest, ChangesAreReportedOnlyWhenSomethingChanges)
{
    CFontDescription description = DescriptionOf("DejaVu Sans", 12);
    CChangeCounter changes;
    description.GetChangeEvent().AddListener(&changes.command);
    // Three calls that store what is already there, 400 being the weight of a new description, so
    // no change is counted.
    description.SetWeight(400);
    description.SetHeight(12, 1);
    description.CopyFrom(DescriptionOf("DejaVu Sans", 12));
    EXPECT_EQ(changes.count, 0);
    // Changing just the height mode counts as a change. CopyFrom alters face, height, mode and
    // slant together but reports once, which makes three in all.
    description.SetHeight(12, 0);
    description.SetItalic(true);
    description.CopyFrom(DescriptionOf("DejaVu Serif", 20));
    EXPECT_EQ(changes.count, 3);
    EXPECT_FALSE(DescriptionOf("DejaVu Sans", 12).Equals(DescriptionOf("dejavu sans", 12)));
    // The counter is destroyed before the description, so it has to leave the event first.
    description.GetChangeEvent().RemoveListener(&changes.command);
}

TEST(FontTest, NativeFontFollowsTheDescription)
{
    // GDI's face name field holds 32 characters with the terminating null, so 31 of the 40 remain.
    CFontDescription description = DescriptionOf(std::string(40, 'x').c_str(), 12);
    CFont font(description);
    Platform::LOGFONT logFont;
    ASSERT_EQ(Platform::GetObject(font.GetNativeHandle(), sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    EXPECT_EQ(logFont.lfHeight, -12);
    EXPECT_EQ(std::string(logFont.lfFaceName), std::string(31, 'x'));
    EXPECT_EQ(font.GetPixelHeight(nullptr), 12);

    // Mode 0 asks for a cell 16 pixels high, internal leading included. The pixel height leaves
    // the leading out: with a leading of 3 it would be 13.
    font.GetDescription().SetHeight(16, 0);
    Platform::HDC dc = Platform::CreateCompatibleDC(nullptr);
    Platform::SelectObject(dc, font.GetNativeHandle());
    Platform::TEXTMETRIC metrics;
    ASSERT_TRUE(Platform::GetTextMetrics(dc, &metrics));
    Platform::DeleteDC(dc);
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_GT(metrics.tmInternalLeading, 0);
    EXPECT_EQ(font.GetPixelHeight(nullptr), 16 - metrics.tmInternalLeading);

    // Detach hands the handle to the caller, who must delete it. Until the description changes
    // again there is no font to hand over, hence the null from the second call.
    Platform::HFONT detached = font.Detach();
    EXPECT_NE(detached, nullptr);
    EXPECT_EQ(font.Detach(), nullptr) << "nothing changed since";
    Platform::DeleteObject(detached);
}

TEST(FontTest, SharedFontsShareOneNativeFontPerDescription)
{
    CFontManager manager;
    Platform::HFONT shared = nullptr;
    {
        CSharedFont first(manager, DescriptionOf("DejaVu Sans", 13));
        // On the heap so that it can be deleted while the first font still holds the shared
        // handle.
        auto* second = new CSharedFont(manager, DescriptionOf("DejaVu Sans", 13));
        shared = first.GetNativeHandle();
        EXPECT_EQ(second->GetNativeHandle(), shared);
        delete second;
        EXPECT_EQ(Platform::GetObjectType(shared), Platform::OBJ_FONT) << "the first still holds it";

        CSharedFont other(manager, DescriptionOf("DejaVu Sans", 13));
        other.GetNativeHandle();
        other.GetDescription().SetWeight(400);
        EXPECT_EQ(other.GetNativeHandle(), shared) << "an equal weight changes nothing";
        other.GetDescription().SetFaceName("dejavu sans");
        Platform::HFONT renamed = other.GetNativeHandle();
        EXPECT_NE(renamed, shared) << "face names are case-sensitive keys";
        // One entry is the original, still held by the first font, and the other belongs to the
        // renamed face.
        EXPECT_EQ(manager.GetCount(), 2u);
    }
    EXPECT_EQ(manager.GetCount(), 0u);
    // GetObjectType gives 0 for a handle that no longer names an object.
    EXPECT_EQ(Platform::GetObjectType(shared), 0u) << "deleted with its last holder";
}

TEST(FontTest, DefaultFontIsTheSystemGuiFont)
{
    const IFontDescription& description = GetDefaultFontDescription();
    EXPECT_STREQ(description.GetFaceName(), "sans-serif");
    EXPECT_EQ(description.GetHeight(), 11);
    EXPECT_EQ(description.GetHeightMode(), 1);
    EXPECT_NE(GetDefaultFont().GetNativeHandle(), nullptr);
    std::unique_ptr<IFont> clone(GetDefaultFont().Clone());
    EXPECT_EQ(clone->GetNativeHandle(), GetDefaultFont().GetNativeHandle()) << "clones share through the cache";
}

TEST(FontTest, SurfaceSelectsFontsWithTheirQualityAndSize)
{
    CDIBBitmap bitmap(Core::C2DSize(4, 4), 32);
    std::unique_ptr<IDrawSurface> surface = DrawOn(bitmap);
    cairo_t* cr = ContextOf(*surface);
    // Reads the setting from the context at each call, so it can be asked again after every
    // SetFont.
    auto antialiasOfText = [cr] {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_get_font_options(cr, options);
        cairo_antialias_t antialias = cairo_font_options_get_antialias(options);
        cairo_font_options_destroy(options);
        return antialias;
    };
    CFontDescription description = DescriptionOf("DejaVu Sans", 20);
    description.SetQuality(3);
    CFont font(description);
    surface->GetFont().SetFont(&font);
    EXPECT_EQ(antialiasOfText(), CAIRO_ANTIALIAS_NONE);
    cairo_matrix_t matrix;
    cairo_get_font_matrix(cr, &matrix);
    // The x scale of cairo's font matrix is the font size, here the description's height of 20.
    EXPECT_EQ(matrix.xx, 20);
    EXPECT_EQ(cairo_font_face_get_type(cairo_get_font_face(cr)), CAIRO_FONT_TYPE_FT);

    font.GetDescription().SetQuality(7);
    surface->GetFont().SetFont(&font);
    EXPECT_EQ(antialiasOfText(), CAIRO_ANTIALIAS_NONE) << "an unknown quality leaves it";

    // A null font resets the face but not the size, so text drawn afterwards still uses 20.
    surface->GetFont().SetFont(nullptr);
    EXPECT_EQ(cairo_font_face_get_type(cairo_get_font_face(cr)), CAIRO_FONT_TYPE_TOY) << "the default face again";
    cairo_get_font_matrix(cr, &matrix);
    EXPECT_EQ(matrix.xx, 20) << "the size stays";
}

} // namespace
} // namespace Zorvik::Graphics::Tests
