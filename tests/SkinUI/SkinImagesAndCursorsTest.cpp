/*
 * Checks how the skin handler turns attributes into images, mouse masks and cursors. The host
 * hands the handler a recording cache in front of the normal resources, so image requests leave a
 * line of text and real loads bump a counter. Load joins those lines with the result into one
 * string, which lets a single comparison fix the file names, their order and the scale. The image
 * files lie in a temporary folder that the parser uses as its root, so attributes can carry bare
 * names.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CResourcesManager.h"
#include "Zorvik/GUI/StandardCursors.h"
#include "Zorvik/Graphics/CGraphicResourcesManagerProxy.h"
#include "Zorvik/Graphics/CImageCatalog.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "BmpFile.h"
#include "CurFile.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/CTestSkinWidget.h"
#include "TempFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Zorvik::AppEngine::CSkinUIElementsHandler;
using Zorvik::Graphics::ISharedBitmap;
using CPairs = std::vector<std::pair<const char*, const char*>>;

namespace {

// The skin window's cache, recording what the builder asks of it and counting what it has to
// load from its target.
class CRecordingGraphics : public Zorvik::Graphics::CGraphicResourcesManagerProxy {
public:
    using CGraphicResourcesManagerProxy::CGraphicResourcesManagerProxy;

    // The request is written down before the base class answers it, so it shows up whether it is
    // served from the cache or loaded.
    ISharedBitmap* GetMaskedImage(const char* path, const char* maskPath, double scale, bool* transparent) override
    {
        Record("image", path, maskPath, scale);
        return CGraphicResourcesManagerProxy::GetMaskedImage(path, maskPath, scale, transparent);
    }
    ISharedBitmap* GetMaskBitmap(const char* path, double scale) override
    {
        Record("mouse", path, nullptr, scale);
        return CGraphicResourcesManagerProxy::GetMaskBitmap(path, scale);
    }
    ISharedBitmap* GetAlphaMaskBitmap(const char* path, double scale) override
    {
        Record("alpha", path, nullptr, scale);
        return CGraphicResourcesManagerProxy::GetAlphaMaskBitmap(path, scale);
    }

    std::vector<std::string> requests;
    int loads = 0;

protected:
    // The base class comes here when it has no cached bitmap to give, so loads counts misses, not
    // requests.
    ISharedBitmap* LoadMaskBitmap(const char* path, double scale) override
    {
        ++loads;
        return CGraphicResourcesManagerProxy::LoadMaskBitmap(path, scale);
    }
    ISharedBitmap* LoadAlphaMaskBitmap(const char* path, double scale) override
    {
        ++loads;
        return CGraphicResourcesManagerProxy::LoadAlphaMaskBitmap(path, scale);
    }
    ISharedBitmap* LoadImage(const char* path, double scale, bool& transparent) override
    {
        ++loads;
        return CGraphicResourcesManagerProxy::LoadImage(path, scale, transparent);
    }
    ISharedBitmap* LoadMaskedImage(const char* path, const char* maskPath, bool& maskMissing, double scale,
                                   bool& transparent) override
    {
        ++loads;
        return CGraphicResourcesManagerProxy::LoadMaskedImage(path, maskPath, maskMissing, scale, transparent);
    }

private:
    // "kind file [mask] @scale", file names without their folder.
    void Record(const char* kind, const char* path, const char* maskPath, double scale)
    {
        // A plain b.bmp at scale 1 becomes "image b.bmp @1.00": to_string writes six decimals and
        // the first four characters are kept, so a scale of 10 or more would show fewer decimals.
        std::string text = std::string(kind) + " " + Name(path);
        if (maskPath != nullptr)
            text += " " + Name(maskPath);
        requests.push_back(text + " @" + std::to_string(scale).substr(0, 4));
    }
    static std::string Name(const char* path)
    {
        // A null path reads as an empty one, and an empty name leaves the two spaces seen in the
        // expected "image  @1.00".
        const std::string text = path != nullptr ? path : "";
        const std::size_t slash = text.rfind('/');
        return slash == std::string::npos ? text : text.substr(slash + 1);
    }
};

class CRecordingResources : public Zorvik::GUI::IResourcesManager {
public:
    Zorvik::Graphics::IGraphicResourcesManager& GetGraphicResourcesManager() override { return graphics; }
    Zorvik::GUI::CCursor* GetCursor(const char* path) override { return m_target.GetCursor(path); }
    void Clear(bool all) override { graphics.Clear(all); }
    void Collect() override { graphics.Collect(); }

private:
    // Has to stand before graphics, whose initializer reads it: members are built in the order
    // they are declared.
    Zorvik::GUI::IResourcesManager& m_target = Zorvik::GUI::GetResourcesManager();

public:
    CRecordingGraphics graphics{m_target.GetGraphicResourcesManager()};
};

// The handler is given this host and fetches images through its GetResourcesManager, which is how
// requests reach the recorder.
class CRecordingHost : public CTestSkinWidget {
public:
    Zorvik::GUI::IResourcesManager& GetResourcesManager() override { return recording; }
    CRecordingResources recording;
};

// With alpha the picture is half see-through; without it, RGB24 gives a PNG that has no alpha
// channel.
void WritePng(const std::string& path, bool alpha)
{
    cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, 8, 8);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgba(context, 0.2, 0.4, 0.6, alpha ? 0.5 : 1.0);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

class SkinImagesTest : public ::testing::Test {
protected:
    SkinImagesTest()
    {
        // Eight pixels of 3 bytes make a row of 24 bytes, already a multiple of four, so the data
        // needs no padding.
        const std::string bmp = Zorvik::Tests::MakeBmpFile(8, 8, 24, std::vector<std::uint8_t>(8 * 24, 200));
        // a.png has no mask file beside it, b.bmp and C.PNG have one each, and d is a bitmap
        // without an extension.
        WritePng(folder.PathOf("a.png"), true);
        folder.WriteFile("a_mask.bmp", bmp);
        folder.WriteFile("b.bmp", bmp);
        folder.WriteFile("b_mask.bmp", bmp);
        WritePng(folder.PathOf("C.PNG"), false);
        WritePng(folder.PathOf("C_mask.PNG"), false);
        folder.WriteFile("d", bmp);
        parser.SetRootFilePath(folder.GetPath().c_str());
    }

    // The requests of one load, with what it answered.
    std::string Load(const CPairs& pairs,
                     const CSkinUIElementsHandler::NameParts& parts = {"image"})
    {
        Zorvik::Containers::CNamedAttributes attributes;
        for (const auto& pair : pairs)
            attributes.SetAttribute(pair.first, pair.second);
        host.recording.graphics.requests.clear();
        ISharedBitmap* image = nullptr;
        ISharedBitmap* mouseMask = nullptr;
        // Both bitmaps come back through the reference parameters and belong to the caller, which
        // deletes them below. Either may stay null, and deleting null does nothing.
        const bool transparent = handler.LoadMaskedImage(attributes, parts, image, mouseMask);
        std::string text;
        for (const std::string& request : host.recording.graphics.requests)
            text += request + "; ";
        text += transparent ? "transparent" : "opaque";
        if (image != nullptr)
            lastSize = image->GetSize();
        text += mouseMask != nullptr ? ", mouse mask" : ", no mouse mask";
        delete image;
        delete mouseMask;
        return text;
    }

    // The handler is built from log, parser and host and so stands after them; the driver comes
    // first and is destroyed last.
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::Tests::TempFolder folder;
    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AppEngine::CSkinParser parser{&log};
    CRecordingHost host;
    Zorvik::AppEngine::CSkinUIElementsHandler handler{log, parser, host.skinData, &host};
    Zorvik::Core::C2DSize lastSize;
};

TEST_F(SkinImagesTest, EachImageFindsItsMaskAndMouseMaskByName)
{
    struct CCase {
        CPairs attributes;
        const char* expected;
    };
    // For b.bmp, "_mask" goes in before the extension, and b_mask.bmp serves as both the image's
    // mask and the mouse mask. With ignore_mouse_mask_file the handler asks for the image's own
    // alpha instead, which a 24-bit bitmap lacks, hence no mouse mask. The plural
    // ignore_mask_files drops both kinds at once.
    const CCase cases[] = {
        // A png carries its own alpha: no mask, and its alpha is the mouse mask.
        {{{"image", "a.png"}}, "image a.png @1.00; alpha a.png @1.00; transparent, mouse mask"},
        {{{"image", "a.png"}, {"ignore_mask_file", "false"}},
         "image a.png @1.00; alpha a.png @1.00; transparent, mouse mask"},
        {{{"image", "b.bmp"}}, "image b.bmp b_mask.bmp @1.00; mouse b_mask.bmp @1.00; transparent, mouse mask"},
        {{{"image", "b.bmp"}, {"ignore_mouse_mask_file", "true"}},
         "image b.bmp b_mask.bmp @1.00; alpha b.bmp @1.00; transparent, no mouse mask"},
        {{{"image", "b.bmp"}, {"ignore_mask_files", "true"}}, "image b.bmp @1.00; opaque, no mouse mask"},
        // An extension in capitals is not taken for an alpha format.
        {{{"image", "C.PNG"}}, "image C.PNG C_mask.PNG @1.00; mouse C_mask.PNG @1.00; transparent, mouse mask"},
        // Nothing is inserted into a path without an extension: the file is its own masks.
        {{{"image", "d"}}, "image d d @1.00; mouse d @1.00; transparent, mouse mask"},
        {{{"image", "a.png"}, {"image_mask", "b_mask.bmp"}, {"image_mouse_mask", "d"}, {"ignore_mask_file", "false"}},
         "image a.png b_mask.bmp @1.00; mouse d @1.00; transparent, mouse mask"},
        {{}, "image  @1.00; opaque, no mouse mask"},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(Load(c.attributes), c.expected);

    // A folder named as the image loads nothing and is nobody's mask.
    const std::string name = folder.GetPath().filename().string();
    EXPECT_EQ(Load({{"image", "."}}), "image " + name + " @1.00; opaque, no mouse mask");
}

TEST_F(SkinImagesTest, AStateVariantFallsBackToThePlainImageAndItsMasks)
{
    // The variant has no mask file of its own, so the image is b_hover.bmp while both masks come
    // from b_mask.bmp.
    folder.WriteFile("b_hover.bmp", Zorvik::Tests::ReadFile(folder.PathOf("b.bmp")));
    EXPECT_EQ(Load({{"image", "b.bmp"}}, {"image", "_hover"}),
              "image b_hover.bmp b_mask.bmp @1.00; mouse b_mask.bmp @1.00; transparent, mouse mask");
    EXPECT_EQ(Load({{"image", "d"}}, {"image", "_pushed"}), "image d d @1.00; mouse d @1.00; transparent, mouse mask");
}

TEST_F(SkinImagesTest, ImageScalingMultipliesTheElementScaleAndARepeatLoadsNothing)
{
    EXPECT_EQ(Load({{"image", "b.bmp"}, {"ignore_mask_files", "true"}}), "image b.bmp @1.00; opaque, no mouse mask");
    EXPECT_EQ(lastSize, Zorvik::Core::C2DSize(8, 8));
    // 2.0 times 0.5 is 1.0, so the request equals that of the unscaled image. Back at an element
    // scale of 1.0 the product is 0.5, and 8 pixels become 4.
    handler.SetElementScaling(2.0);
    EXPECT_EQ(Load({{"image", "b.bmp"}, {"ignore_mask_files", "true"}, {"image_scaling", "0.5"}}),
              "image b.bmp @1.00; opaque, no mouse mask");
    handler.SetElementScaling(1.0);
    EXPECT_EQ(Load({{"image", "b.bmp"}, {"ignore_mask_files", "true"}, {"image_scaling", "0.5"}}),
              "image b.bmp @0.50; opaque, no mouse mask");
    EXPECT_EQ(lastSize, Zorvik::Core::C2DSize(4, 4));
    // Not a finite positive number: no extra scaling.
    EXPECT_EQ(Load({{"image", "b.bmp"}, {"ignore_mask_files", "true"}, {"image_scaling", "nan"}}),
              "image b.bmp @1.00; opaque, no mouse mask");

    // The calls above skipped the masks, so the first of these two has to load the masked image
    // and the mouse mask, 2 loads. The second adds none although Load deleted the bitmaps it was
    // given: the cache keeps its own hold on the pictures.
    const int loads = host.recording.graphics.loads;
    Load({{"image", "b.bmp"}});
    Load({{"image", "b.bmp"}});
    EXPECT_EQ(host.recording.graphics.loads, loads + 2) << "the masked image and its mouse mask, once";
}

TEST_F(SkinImagesTest, CursorsAreSystemNamesOrFilesAndFailuresAreWarnings)
{
    // A null value leaves the attribute out altogether, so that a missing cursor and an empty one
    // can be tested apart.
    auto read = [&](const char* value) {
        Zorvik::Containers::CNamedAttributes attributes;
        if (value != nullptr)
            attributes.SetAttribute("cursor", value);
        return std::unique_ptr<Zorvik::GUI::CCursor>(handler.ReadCursorAttribute(attributes));
    };
    // The name is what follows "system::", even with other text in front of it.
    std::unique_ptr<Zorvik::GUI::CCursor> hand = read("x system::hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->GetSystemObject(), Zorvik::GUI::GetStandardCursor(1));
    // A missing or empty attribute is no failure: it gives no cursor and logs nothing.
    EXPECT_EQ(read(nullptr), nullptr);
    EXPECT_EQ(read(""), nullptr);
    EXPECT_EQ(log.GetMessageCount(), 0);

    // System names are matched with their case: hand is known, Hand is not. The log is not emptied
    // in between, so the three failures count up 1, 2, 3.
    EXPECT_EQ(read("system::Hand"), nullptr);
    ASSERT_EQ(log.GetMessageCount(), 1);
    EXPECT_EQ(log.GetMessageAt(0)->severity, 1);
    EXPECT_STREQ(log.GetMessageAt(0)->text.GetString(), "'Hand': unknown system cursor. Using default cursor instead.");

    EXPECT_EQ(read("missing.cur"), nullptr);
    ASSERT_EQ(log.GetMessageCount(), 2);
    EXPECT_EQ(std::string(log.GetMessageAt(1)->text.GetString()),
              "'" + folder.PathOf("missing.cur") + "': could not load cursor. Using default cursor instead.");

    // A folder is a file that does not load.
    EXPECT_EQ(read("."), nullptr);
    EXPECT_EQ(log.GetMessageCount(), 3);

    folder.WriteFile("arrow.cur", Zorvik::Tests::MakeCurFile(1, 1, 1, {0x80, 0, 0, 0}, {0, 0, 0, 0}, {0, 0xFFFFFF}, 0, 0));
    EXPECT_NE(read("arrow.cur"), nullptr);
    EXPECT_EQ(log.GetMessageCount(), 3);
}


TEST_F(SkinImagesTest, ALoadedImageReplacesOneEntryOfTheWidgetsImages)
{
    Zorvik::Graphics::CImageCatalog images(2);
    Zorvik::Containers::CNamedAttributes attributes;
    // The answer tells whether an image was loaded, not whether an entry changed: false here
    // without an image attribute, but true further down for index 2, which the two-entry catalog
    // does not have.
    EXPECT_FALSE(handler.SetImage(images, attributes, {"image"}, 0)) << "no image";
    attributes.SetAttribute("image", "a.png");
    EXPECT_TRUE(handler.SetImage(images, attributes, {"image"}, 1));
    EXPECT_EQ(images.GetImage(0), nullptr);
    ASSERT_NE(images.GetImage(1), nullptr);
    EXPECT_TRUE(images.IsTransparent(1));
    attributes.SetAttribute("image", "b.bmp");
    attributes.SetAttribute("ignore_mask_files", "true");
    // Without its mask b.bmp is opaque. Filling entry 0 must leave the transparent flag of entry 1
    // alone, which the last check confirms.
    EXPECT_TRUE(handler.SetImage(images, attributes, {"image"}, 0));
    ASSERT_NE(images.GetImage(0), nullptr);
    EXPECT_FALSE(images.IsTransparent(0));
    // Outside the images: loaded, and nothing changes.
    EXPECT_TRUE(handler.SetImage(images, attributes, {"image"}, 2));
    EXPECT_TRUE(images.IsTransparent(1));
}

} // namespace
