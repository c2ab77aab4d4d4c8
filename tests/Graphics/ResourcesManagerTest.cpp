/*
 * Tests how the resource manager caches images and masks by path and scale, and how a proxy shares
 * the entries of a target manager. The fixture writes small BMP files and requests go to a manager
 * that counts its loads, so a cache hit shows as a count that does not rise. Equal native handles
 * show that two holders share one bitmap. Byte totals and share counts show what the caches still
 * keep after a collect or a clear.
 */
#include "BmpFile.h"
#include "PixelReading.h"
#include "TempFolder.h"
#include "Zorvik/Graphics/CGraphicResourcesManager.h"
#include "Zorvik/Graphics/CGraphicResourcesManagerProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Graphics::Tests {
namespace {

// Records every load the caches ask for.
class CRecordingResourcesManager : public CGraphicResourcesManager {
public:
    // Path and scale of each load in order, noted before the base class runs, so that failed loads
    // count too.
    std::vector<std::pair<std::string, double>> imageLoads;
    int alphaMaskLoads = 0;
    int maskedLoads = 0;

protected:
    ISharedBitmap* LoadImage(const char* path, double scale, bool& transparent) override
    {
        imageLoads.emplace_back(path, scale);
        return CGraphicResourcesManager::LoadImage(path, scale, transparent);
    }
    ISharedBitmap* LoadAlphaMaskBitmap(const char* path, double scale) override
    {
        ++alphaMaskLoads;
        return CGraphicResourcesManager::LoadAlphaMaskBitmap(path, scale);
    }
    ISharedBitmap* LoadMaskedImage(const char* path, const char* maskPath, bool& maskMissing, double scale,
                                   bool& transparent) override
    {
        ++maskedLoads;
        return CGraphicResourcesManager::LoadMaskedImage(path, maskPath, maskMissing, scale, transparent);
    }
};

using CHeldBitmap = std::unique_ptr<ISharedBitmap>;

// Two opaque 24-bit files of 4 x 2 pixels, red and white, and a white 32-bit one with one
// transparent pixel.
class ResourcesManagerTest : public ::testing::Test {
protected:
    ResourcesManagerTest()
    {
        std::vector<std::uint8_t> redRows;
        // A 24-bit BMP stores blue, green, red, so these bytes are red. Four pixels make a row of
        // 12 bytes, a multiple of 4, which needs no padding.
        for (int i = 0; i < 8; ++i)
            redRows.insert(redRows.end(), {0, 0, 255});
        red = folder.WriteFile("red.bmp", Zorvik::Tests::MakeBmpFile(4, 2, 24, redRows));
        white = folder.WriteFile("white.bmp", Zorvik::Tests::MakeBmpFile(4, 2, 24, std::vector<std::uint8_t>(24, 255)));
        std::vector<std::uint8_t> holed(32, 255);
        // The first four bytes are one pixel, whose alpha becomes 0; the other seven pixels stay
        // opaque white.
        for (int i = 0; i < 4; ++i)
            holed[i] = 0;
        holed_ = folder.WriteFile("holed.bmp", Zorvik::Tests::MakeBmpFile(4, 2, 32, holed));
    }

    Zorvik::Tests::TempFolder folder;
    std::string red;
    std::string white;
    std::string holed_;
    CRecordingResourcesManager manager;
};

TEST_F(ResourcesManagerTest, OneLoadServesEveryRequestOfAKey)
{
    // Starts as true so that the false checked below must have been written by GetImage.
    bool transparent = true;
    CHeldBitmap first(manager.GetImage(red.c_str(), 1.0, &transparent));
    CHeldBitmap second(manager.GetImage(red.c_str(), 1.0, &transparent));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(transparent);
    EXPECT_EQ(second->GetNativeHandle(), first->GetNativeHandle());
    EXPECT_EQ(manager.imageLoads.size(), 1u);
    // The cache counts 4 bytes a pixel although the file has 3: 4 x 2 pixels make 32 bytes.
    EXPECT_EQ(manager.GetImageBytes(), 4u * 2u * 4u);
    EXPECT_EQ(first->GetShareCount(), 3) << "two callers and the cache";

    // The copy has the same bytes, so only the path can tell the two entries apart.
    std::string upper = folder.WriteFile("RED.bmp", Zorvik::Tests::ReadFile(red));
    CHeldBitmap otherCase(manager.GetImage(upper.c_str(), 1.0, nullptr));
    EXPECT_NE(otherCase->GetNativeHandle(), first->GetNativeHandle());
    EXPECT_EQ(manager.imageLoads.size(), 2u) << "a path that differs in case is another key";
    EXPECT_EQ(manager.GetImage("", 1.0, nullptr), nullptr);
    EXPECT_EQ(manager.GetImage(nullptr, 1.0, nullptr), nullptr);
}

TEST_F(ResourcesManagerTest, OtherScalesAreMadeFromTheUnscaledEntry)
{
    // The doubled image is asked for first, while the cache is empty. The list below must then
    // hold one load at each scale, with 2.0 first.
    CHeldBitmap doubled(manager.GetImage(red.c_str(), 2.0, nullptr));
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->GetSize(), Core::C2DSize(8, 4));
    CHeldBitmap unscaled(manager.GetImage(red.c_str(), 1.0, nullptr));
    EXPECT_EQ(unscaled->GetSize(), Core::C2DSize(4, 2));
    EXPECT_EQ(manager.imageLoads, (std::vector<std::pair<std::string, double>>{{red, 2.0}, {red, 1.0}}));
    // Both entries count: 32 pixels doubled and 8 unscaled, 40 in all, make 160 bytes.
    EXPECT_EQ(manager.GetImageBytes(), (8u * 4u + 4u * 2u) * 4u);

    std::string svg = folder.WriteFile("box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="4"/>)");
    CHeldBitmap rendered(manager.GetImage(svg.c_str(), 3.0, nullptr));
    EXPECT_EQ(rendered->GetSize(), Core::C2DSize(30, 12));
    EXPECT_EQ(manager.imageLoads.size(), 3u) << "an SVG file is rendered at the scale, not scaled";
}

TEST_F(ResourcesManagerTest, WhatDoesNotLoadIsNotLookedForAgain)
{
    std::string missing = folder.PathOf("missing.png");
    EXPECT_EQ(manager.GetImage(missing.c_str(), 1.0, nullptr), nullptr);
    // The failure itself is cached, so the second request answers null without another load.
    EXPECT_EQ(manager.GetImage(missing.c_str(), 1.0, nullptr), nullptr);
    EXPECT_EQ(manager.imageLoads.size(), 1u);

    EXPECT_EQ(manager.GetAlphaMaskBitmap(red.c_str(), 1.0), nullptr) << "an opaque image has no alpha mask";
    EXPECT_EQ(manager.GetAlphaMaskBitmap(red.c_str(), 1.0), nullptr);
    EXPECT_EQ(manager.alphaMaskLoads, 1);

    manager.Clear(false);
    EXPECT_EQ(manager.GetImage(missing.c_str(), 1.0, nullptr), nullptr);
    // The second load is red.bmp, read as an image for the alpha mask request above. A third would
    // mean that Clear(false) had forgotten the missing path.
    EXPECT_EQ(manager.imageLoads.size(), 2u) << "the opaque image was dropped, the missing entry kept";
    // With true the remembered failures go as well, so the next request looks for the file again.
    manager.Clear(true);
    EXPECT_EQ(manager.GetImage(missing.c_str(), 1.0, nullptr), nullptr);
    EXPECT_EQ(manager.imageLoads.size(), 3u);
}

TEST_F(ResourcesManagerTest, MasksComeFromTheImage)
{
    CHeldBitmap mask(manager.GetMaskBitmap(red.c_str(), 1.0));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetBitsPerPixel(), 1);
    EXPECT_EQ(mask->GetSize(), Core::C2DSize(4, 2));
    // 4 x 2 pixels at 1 bit each are 8 bits, so the total is 1 byte, without row padding.
    EXPECT_EQ(manager.GetMaskBytes(), 1u);

    bool transparent = false;
    CHeldBitmap image(manager.GetImage(holed_.c_str(), 1.0, &transparent));
    EXPECT_TRUE(transparent);
    CHeldBitmap alpha(manager.GetAlphaMaskBitmap(holed_.c_str(), 1.0));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->GetBitsPerPixel(), 1);
    // One load is red.bmp for its mask and one is holed.bmp; the alpha mask was made from the
    // image already cached.
    EXPECT_EQ(manager.imageLoads.size(), 2u);
}

TEST_F(ResourcesManagerTest, ALuminanceMaskBecomesTheAlpha)
{
    bool transparent = false;
    CHeldBitmap masked(manager.GetMaskedImage(red.c_str(), white.c_str(), 1.0, &transparent));
    ASSERT_NE(masked, nullptr);
    EXPECT_TRUE(transparent);
    // White is full luminance and gives alpha 255, so the pixel stays opaque red. The flag is true
    // all the same: it does not tell whether a pixel is really translucent.
    EXPECT_EQ(ReadPixelWord(*masked, 0, 0), 0xFFFF0000u);
    CHeldBitmap again(manager.GetMaskedImage(red.c_str(), white.c_str(), 1.0, &transparent));
    EXPECT_EQ(again->GetNativeHandle(), masked->GetNativeHandle());
    EXPECT_EQ(manager.maskedLoads, 1);

    std::string missingMask = folder.PathOf("nomask.bmp");
    // Set to true again so that the false below must come from the fallback to the plain image.
    transparent = true;
    CHeldBitmap plain(manager.GetMaskedImage(red.c_str(), missingMask.c_str(), 1.0, &transparent));
    CHeldBitmap direct(manager.GetImage(red.c_str(), 1.0, nullptr));
    EXPECT_EQ(plain->GetNativeHandle(), direct->GetNativeHandle());
    EXPECT_FALSE(transparent) << "the plain image's flag";
    CHeldBitmap plainAgain(manager.GetMaskedImage(red.c_str(), missingMask.c_str(), 1.0, nullptr));
    // One load for the white mask and one for each of the two requests with the missing mask,
    // which fall back to the plain image every time.
    EXPECT_EQ(manager.maskedLoads, 3) << "nothing was cached under the combined key";
    CHeldBitmap unmasked(manager.GetMaskedImage(red.c_str(), "", 1.0, nullptr));
    EXPECT_EQ(unmasked->GetNativeHandle(), direct->GetNativeHandle());
}

TEST_F(ResourcesManagerTest, ClearsAndCollectsKeepWhatOthersHold)
{
    CHeldBitmap held(manager.GetImage(red.c_str(), 1.0, nullptr));
    // The caller owns the returned holder. Deleting it gives up one share, and the cache keeps the
    // entry, hence 64 bytes for two images below.
    delete manager.GetImage(white.c_str(), 1.0, nullptr);
    manager.SetMemoryLimit(1000);
    manager.Collect();
    EXPECT_EQ(manager.GetImageBytes(), 64u) << "under the limit nothing goes";
    // At limit 0 Collect drops the white image, which only the cache holds, and spares the red one
    // that is still held: 32 of 64 bytes remain.
    manager.SetMemoryLimit(0);
    manager.Collect();
    EXPECT_EQ(manager.GetImageBytes(), 32u);
    delete manager.GetImage(red.c_str(), 1.0, nullptr);
    delete manager.GetImage(white.c_str(), 1.0, nullptr);
    // Red and white at the start, then white once more; red came from the cache.
    EXPECT_EQ(manager.imageLoads.size(), 3u) << "only the unheld image loaded again";
    // Unlike Collect, Clear drops the held entry too; the bitmap lives on through the share of its
    // holder.
    manager.Clear(true);
    EXPECT_EQ(manager.GetImageBytes(), 0u);
    EXPECT_EQ(held->GetSize(), Core::C2DSize(4, 2)) << "a holder outlives the cache";
}

TEST_F(ResourcesManagerTest, AProxyHoldsOneShareOfEachTargetEntry)
{
    // Declared outside the block so that it outlives the proxy, which is destroyed at the closing
    // brace.
    CHeldBitmap widget;
    {
        CGraphicResourcesManagerProxy proxy(manager);
        bool transparent = true;
        widget.reset(proxy.GetImage(red.c_str(), 1.0, &transparent));
        CHeldBitmap second(proxy.GetImage(red.c_str(), 1.0, nullptr));
        delete proxy.GetImage(white.c_str(), 1.0, nullptr);
        EXPECT_FALSE(transparent);
        EXPECT_EQ(manager.imageLoads.size(), 2u);
        CHeldBitmap direct(manager.GetImage(red.c_str(), 1.0, nullptr));
        EXPECT_EQ(widget->GetNativeHandle(), direct->GetNativeHandle());
        // The same bitmap has two separate counts. The target sees its cache, the proxy and
        // direct, while the proxy sees its own cache, widget and second; holders taken from the
        // proxy do not raise the target's count.
        EXPECT_EQ(direct->GetShareCount(), 3) << "the target's cache, the proxy's share, this holder";
        EXPECT_EQ(widget->GetShareCount(), 3) << "the proxy's holders";
        EXPECT_EQ(ReadPixelWord(*widget, 0, 0), 0xFFFF0000u);

        proxy.SetMemoryLimit(0);
        // Collecting through the proxy reaches the target as well: once the proxy gives up its
        // share of white, the target can drop it too.
        proxy.Collect();
        EXPECT_EQ(proxy.GetImageBytes(), 32u) << "the held image stays";
        EXPECT_EQ(manager.GetImageBytes(), 32u) << "the target dropped what nobody holds";
    }
    EXPECT_EQ(manager.GetImageBytes(), 32u) << "a widget still holds the image";
    EXPECT_EQ(widget->GetSize(), Core::C2DSize(4, 2));
    // With the last holder gone the entry may still sit in the target's cache, so Clear is needed
    // before the total is 0.
    widget.reset();
    manager.Clear(false);
    EXPECT_EQ(manager.GetImageBytes(), 0u);
}

} // namespace
} // namespace Zorvik::Graphics::Tests
