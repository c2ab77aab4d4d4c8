#pragma once

#include "Platform/Gdi/CGdiObjectTable.h"

#include <cstdint>
#include <vector>

namespace Platform {

// Cursors are not drawing objects: their type is 0, as GetObjectType answers for them.
inline constexpr UINT cursorObjectType = 0;

// A cursor: either a named system cursor, or premultiplied pixels 0xAARRGGBB (rows from top to
// bottom) with a hot spot.
class CGdiCursor : public CGdiObject {
public:
    explicit CGdiCursor(const char* systemName) : CGdiObject(cursorObjectType), m_systemName(systemName) {}
    CGdiCursor(int width, int height, std::vector<std::uint32_t> pixels, int hotX, int hotY)
        : CGdiObject(cursorObjectType), m_width(width), m_height(height), m_pixels(std::move(pixels)), m_hotX(hotX),
          m_hotY(hotY)
    {
    }

    const char* GetSystemName() const { return m_systemName; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<std::uint32_t>& GetPixels() const { return m_pixels; }
    int GetHotX() const { return m_hotX; }
    int GetHotY() const { return m_hotY; }

private:
    const char* m_systemName = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    int m_hotX = 0;
    int m_hotY = 0;
};

} // namespace Platform
