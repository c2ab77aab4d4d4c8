/*
 * Checks who keeps cursors and images alive: the resources manager's cache, a proxy placed over
 * it, or the objects handed out to callers. Files are written to a temporary folder, loaded
 * through a manager and then released in a chosen order, while cursor handles and the count of
 * image bytes show what still exists. A proxy takes its resources from the target manager, so the
 * target must outlive it, but what it handed out may live on after the proxy. One test does this
 * from two threads at once.
 */
#include "BmpFile.h"
#include "CurFile.h"
#include "TempFolder.h"
#include "Platform/Gdi/Cursors.h"
#include "Platform/Gdi/Gdi.h"
#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CResourcesManager.h"
#include "Zorvik/GUI/CResourcesManagerProxy.h"
#include "Zorvik/Graphics/CGraphicResourcesManagerBase.h"
#include "Zorvik/Graphics/IBitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

namespace Zorvik::GUI::Tests {
namespace {

bool CursorIsAlive(Platform::HCURSOR cursor)
{
    // The system refuses information about a handle that has been destroyed, which makes this call
    // a test for life.
    Platform::ICONINFO info;
    if (!Platform::GetIconInfo(cursor, &info))
        return false;
    Platform::DeleteObject(info.hbmColor);
    return true;
}

std::string WriteCursorFile(const Zorvik::Tests::TempFolder& folder, const char* name)
{
    return folder.WriteFile(name, Zorvik::Tests::MakeCurFile(1, 1, 1, {0x80, 0, 0, 0}, {0, 0, 0, 0}, {0, 0xFFFFFF}, 0, 0));
}

TEST(ResourcesManagerCursorTest, CursorFilesAreLoadedOnceAndDestroyedWithTheirLastHolder)
{
    Zorvik::Tests::TempFolder folder;
    std::string path = WriteCursorFile(folder, "grab.cur");
    CResourcesManager manager;
    std::unique_ptr<CCursor> first(manager.GetCursor(path.c_str()));
    ASSERT_NE(first, nullptr);
    // With the file gone, a second cursor can come from the cache alone; a fresh load would give
    // null.
    std::filesystem::remove(path);
    std::unique_ptr<CCursor> second(manager.GetCursor(path.c_str()));
    ASSERT_NE(second, nullptr) << "served from the cache";
    // Kept as a bare handle, which holds nothing alive, so it can be checked after both owners are
    // gone.
    Platform::HCURSOR cursor = first->GetSystemObject();
    EXPECT_EQ(second->GetSystemObject(), cursor);

    // Drops the cache's own hold even though two cursors are still in use. The next request has to
    // go to the file and fails, while the existing holders notice nothing.
    manager.Collect();
    EXPECT_EQ(manager.GetCursor(path.c_str()), nullptr) << "the cache let it go; the file is gone";
    EXPECT_TRUE(CursorIsAlive(cursor)) << "its holders keep it";
    first.reset();
    second.reset();
    EXPECT_FALSE(CursorIsAlive(cursor)) << "a skin reload must not pile up cursors";

    EXPECT_EQ(manager.GetCursor(""), nullptr);
    EXPECT_EQ(manager.GetCursor(nullptr), nullptr);
    // The length is given because the text begins with a zero byte and would otherwise end up
    // empty.
    std::string damaged = folder.WriteFile("damaged.cur", std::string("\0\0\2\0\1\0", 6));
    EXPECT_EQ(manager.GetCursor(damaged.c_str()), nullptr);
}

TEST(ResourcesManagerCursorTest, AProxyTakesCursorsAndImagesFromItsTarget)
{
    Zorvik::Tests::TempFolder folder;
    std::string cursorPath = WriteCursorFile(folder, "hand.cur");
    // Rows in a BMP file are padded to four bytes: two pixels of three bytes take 8 instead of 6,
    // so two rows need 16.
    std::string imagePath = folder.WriteFile("grey.bmp", Zorvik::Tests::MakeBmpFile(2, 2, 24, std::vector<std::uint8_t>(16, 128)));
    CResourcesManager target;
    // The byte count is offered by the base class and not by the interface. The cast to a
    // reference throws if the manager is of another kind, which fails the test at once.
    auto& targetImages = dynamic_cast<Graphics::CGraphicResourcesManagerBase&>(target.GetGraphicResourcesManager());
    // Declared outside the block below so that image and cursor outlive the proxy they came from.
    std::unique_ptr<Graphics::ISharedBitmap> widgetImage;
    std::unique_ptr<CCursor> widgetCursor;
    {
        CResourcesManagerProxy skin(target);
        widgetCursor.reset(skin.GetCursor(cursorPath.c_str()));
        std::unique_ptr<CCursor> direct(target.GetCursor(cursorPath.c_str()));
        EXPECT_EQ(widgetCursor->GetSystemObject(), direct->GetSystemObject());
        widgetImage.reset(skin.GetGraphicResourcesManager().GetImage(imagePath.c_str(), 1.0, nullptr));
        ASSERT_NE(widgetImage, nullptr);
        EXPECT_EQ(targetImages.GetImageBytes(), 16u);
        // Clearing does not take away an image that is still held, so the count stays at 16.
        skin.Clear(false);
        EXPECT_EQ(targetImages.GetImageBytes(), 16u) << "a widget of the skin holds it";
    }
    EXPECT_TRUE(CursorIsAlive(widgetCursor->GetSystemObject()));
    // The order matters: the last holder has to let go before the clearing can bring the count
    // down to 0.
    widgetImage.reset();
    target.Clear(false);
    EXPECT_EQ(targetImages.GetImageBytes(), 0u);
}

// Two skins on two threads load, collect and clear over one process-wide cache.
TEST(ResourcesManagerCursorTest, SkinsOnTwoThreadsShareTheCacheSafely)
{
    Zorvik::Tests::TempFolder folder;
    std::string imagePath = folder.WriteFile("dark.bmp", Zorvik::Tests::MakeBmpFile(2, 2, 24, std::vector<std::uint8_t>(16, 9)));
    std::string cursorPath = WriteCursorFile(folder, "point.cur");
    CResourcesManager target;
    // Each thread runs this with a proxy of its own over the shared target. The scales differ, so
    // the threads ask for the same image file at different sizes but for the very same cursor.
    auto skinLoop = [&target, &imagePath, &cursorPath](double scale) {
        CResourcesManagerProxy skin(target);
        for (int i = 0; i < 100; ++i) {
            std::unique_ptr<Graphics::ISharedBitmap> image(
                skin.GetGraphicResourcesManager().GetImage(imagePath.c_str(), scale, nullptr));
            std::unique_ptr<CCursor> cursor(skin.GetCursor(cursorPath.c_str()));
            // Reports failure by its return value, leaving the checks to the main thread after
            // both loops have ended.
            if (image == nullptr || cursor == nullptr)
                return false;
            // Image and cursor are still held at this point, so the cache is emptied under
            // resources in use. Of the 100 rounds, 34 collect and the other 66 clear, with both
            // values of the argument.
            if (i % 3 == 0)
                skin.Collect();
            else
                skin.Clear(i % 2 == 0);
        }
        return true;
    };
    bool otherLoaded = false;
    std::thread other([&] { otherLoaded = skinLoop(2.0); });
    bool loaded = skinLoop(1.0);
    // Must come before the flag is read: joining makes the other thread's write visible here and
    // ends its use of the target.
    other.join();
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(otherLoaded);
    target.Clear(false);
    EXPECT_EQ(dynamic_cast<Graphics::CGraphicResourcesManagerBase&>(target.GetGraphicResourcesManager()).GetImageBytes(), 0u);
}

TEST(ResourcesManagerCursorTest, TheProcessWideManagerIsOne)
{
    // Comparing addresses shows that repeated calls give one and the same object, not equal
    // copies.
    EXPECT_EQ(&GetResourcesManager(), &GetResourcesManager());
}

} // namespace
} // namespace Zorvik::GUI::Tests
