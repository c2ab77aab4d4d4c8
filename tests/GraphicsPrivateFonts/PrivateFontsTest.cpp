/*
 * Checks that font files added at run time can be found by family name and disappear again once
 * removed. Whether a font is available is judged by InkedPixels, which creates a font through the
 * GDI layer, draws two letters with Cairo and counts the pixels touched. The set of added files is
 * shared by the whole process, so each test removes what it adds and several rely on starting with
 * no font at all. The last test changes that set while a second thread draws.
 */
#include "Zorvik/Graphics/PrivateFonts.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

using namespace Zorvik::Graphics;

namespace {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The pixels that "Hg" in "DejaVu Sans" inks, drawn with the font the layer finds by name
// (none while no font of that family, or none at all, exists).
int InkedPixels()
{
    Platform::LOGFONT logFont;
    // In GDI a negative height asks for the character height rather than the cell height, which
    // matches the Cairo font size of 32 set below.
    logFont.lfHeight = -32;
    std::strcpy(logFont.lfFaceName, "DejaVu Sans");
    Platform::HFONT font = Platform::CreateFontIndirect(&logFont);
    if (font == nullptr)
        return 0;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 80, 48);
    cairo_t* context = cairo_create(image);
    cairo_font_face_t* face = Platform::CreateFontFaceForHFont(font);
    cairo_set_font_face(context, face);
    cairo_set_font_size(context, 32);
    // The baseline at y 36 leaves 12 rows below it for the descender of the "g".
    cairo_move_to(context, 4, 36);
    cairo_show_text(context, "Hg");
    // Cairo may still hold back drawing; the pixels must be flushed before the memory is read
    // directly.
    cairo_surface_flush(image);
    int inked = 0;
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Rows may be padded, so they are stepped by the stride and not by 80 * 4.
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < 48; ++y) {
        // Byte 3 of a pixel is alpha on a little-endian machine, so faintly covered edge pixels
        // count as well.
        for (int x = 0; x < 80; ++x)
            inked += data[y * stride + x * 4 + 3] != 0 ? 1 : 0;
    }
    cairo_font_face_destroy(face);
    cairo_destroy(context);
    cairo_surface_destroy(image);
    Platform::DeleteObject(font);
    return inked;
}

TEST(PrivateFonts, AFileIsFoundByFamilyWhileItIsAdded)
{
    // Without this configuration the installed fonts could be matched, and the counts of 0 below
    // would mean nothing.
    ASSERT_NE(std::getenv("FONTCONFIG_FILE"), nullptr) << "the program runs without installed fonts";
    EXPECT_EQ(InkedPixels(), 0) << "no font at all yet";

    ASSERT_TRUE(AddPrivateFontFile(kDejaVuSans));
    const int inked = InkedPixels();
    EXPECT_GT(inked, 100);

    // A second skin loads the same file: the first one's removal must not take it away.
    EXPECT_TRUE(AddPrivateFontFile(kDejaVuSans));
    // The file was added twice, so one removal leaves a count of one and the text must ink exactly
    // as before; the second removal takes the font away.
    EXPECT_NE(RemovePrivateFontFile(kDejaVuSans), 0);
    EXPECT_EQ(InkedPixels(), inked);
    EXPECT_NE(RemovePrivateFontFile(kDejaVuSans), 0);
    EXPECT_EQ(InkedPixels(), 0);
    EXPECT_EQ(RemovePrivateFontFile(kDejaVuSans), 0) << "no count is left";
}

TEST(PrivateFonts, RemovingOneFileKeepsTheOthers)
{
    ASSERT_TRUE(AddPrivateFontFile(kDejaVuSansBold));
    ASSERT_TRUE(AddPrivateFontFile(kDejaVuSans));
    EXPECT_NE(RemovePrivateFontFile(kDejaVuSansBold), 0);
    EXPECT_GT(InkedPixels(), 100) << "the regular face was added again after the clear";
    EXPECT_NE(RemovePrivateFontFile(kDejaVuSans), 0);
    EXPECT_EQ(InkedPixels(), 0);
}

TEST(PrivateFonts, AFontAskedForAgainIsMatchedAgainOnlyOnceTheFilesChange)
{
    ASSERT_TRUE(AddPrivateFontFile(kDejaVuSans));
    const int inked = InkedPixels();
    // Read after the first draw, so that the match that draw needed is already counted.
    const int matched = Platform::GetFontMatchCount();
    EXPECT_EQ(InkedPixels(), inked);
    EXPECT_EQ(Platform::GetFontMatchCount(), matched) << "the same font was matched again";

    ASSERT_TRUE(AddPrivateFontFile(kDejaVuSansBold));
    EXPECT_EQ(InkedPixels(), inked);
    // Exactly one more: the old match is dropped even though the regular face still wins and the
    // inked count stays the same.
    EXPECT_EQ(Platform::GetFontMatchCount(), matched + 1) << "a file added changes what a font may match";
    EXPECT_NE(RemovePrivateFontFile(kDejaVuSansBold), 0);
    EXPECT_NE(RemovePrivateFontFile(kDejaVuSans), 0);
    EXPECT_EQ(InkedPixels(), 0) << "no match of a removed file is kept";
}

TEST(PrivateFonts, FilesWithoutFontsAreRefused)
{
    const std::string data = std::getenv("ZORVIK_TEST_DATA") != nullptr ? std::getenv("ZORVIK_TEST_DATA") : ".";
    EXPECT_FALSE(AddPrivateFontFile((data + "/fonts/missing.ttf").c_str()));
    EXPECT_FALSE(AddPrivateFontFile((data + "/fonts/no-font-folders.conf").c_str()));
    EXPECT_FALSE(AddPrivateFontFile(nullptr));
    // Removing a file that was never added reports 0, just like removing one too often.
    EXPECT_EQ(RemovePrivateFontFile((data + "/fonts/never-added.ttf").c_str()), 0);
    EXPECT_EQ(InkedPixels(), 0);
}

TEST(PrivateFonts, AnotherThreadMatchesFontsWhileFilesComeAndGo)
{
    std::atomic<bool> done = false;
    std::atomic<int> draws = 0;
    std::thread drawing([&] {
        while (!done.load()) {
            const int inked = InkedPixels();
            // A draw may see the font or miss it, but must not see something in between, such as a
            // font that is half gone.
            EXPECT_TRUE(inked == 0 || inked > 100);
            ++draws;
        }
    });
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(AddPrivateFontFile(kDejaVuSans));
        ASSERT_NE(RemovePrivateFontFile(kDejaVuSans), 0);
    }
    // Let the other thread finish a draw that began after the last change.
    const int seen = draws.load();
    // Two draws are needed because the first one to finish may already have been under way at the
    // last change; the second must have started after it.
    while (draws.load() < seen + 2)
        std::this_thread::yield();
    // The drawing loop ends only on this flag, so it has to be set before the join.
    done = true;
    drawing.join();
    EXPECT_EQ(InkedPixels(), 0);
}

} // namespace
