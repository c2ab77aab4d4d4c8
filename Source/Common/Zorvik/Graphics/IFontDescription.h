#pragma once

namespace Zorvik::Graphics {

// What a font looks like. Setters store the value and report a change only when it differs.
class IFontDescription {
public:
    virtual void SetFaceName(const char* faceName) = 0;
    virtual const char* GetFaceName() const = 0;
    // Height mode 1: the height is the character height; 0: the cell height.
    virtual void SetHeight(int height, int heightMode) = 0;
    virtual int GetHeight() const = 0;
    virtual int GetHeightMode() const = 0;
    // 0 default, 1 antialiased, 2 ClearType, 3 not antialiased.
    virtual void SetQuality(int quality) = 0;
    virtual int GetQuality() const = 0;
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetStrikeOut(bool strikeOut) = 0;
    virtual bool IsStrikeOut() const = 0;
    virtual ~IFontDescription() = default;
};

} // namespace Zorvik::Graphics
