#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Graphics/IFontDescription.h"

#include <cstdint>

namespace Zorvik::Graphics {

// A font description with a change event, notified once for each call that changes it.
class CFontDescription : public virtual IFontDescription {
public:
    CFontDescription() = default;
    // Copies the values; the copy has an event of its own.
    CFontDescription(const CFontDescription& other);
    explicit CFontDescription(const IFontDescription& other);
    CFontDescription& operator=(const CFontDescription&) = delete;

    virtual void CopyFrom(const CFontDescription& other);
    virtual void CopyFrom(const IFontDescription& other);
    void Reset();
    // Face names compare byte for byte, so case matters.
    bool Equals(const IFontDescription& other) const;
    // FNV-1a of the face name only.
    std::uint64_t Hash() const;
    Core::CEventProvider& GetChangeEvent() { return m_changeEvent; }

    void SetFaceName(const char* faceName) override;
    const char* GetFaceName() const override;
    void SetHeight(int height, int heightMode) override;
    int GetHeight() const override { return m_height; }
    int GetHeightMode() const override { return m_heightMode; }
    void SetQuality(int quality) override;
    int GetQuality() const override { return m_quality; }
    void SetWeight(int weight) override;
    int GetWeight() const override { return m_weight; }
    void SetItalic(bool italic) override;
    bool IsItalic() const override { return m_italic; }
    void SetUnderline(bool underline) override;
    bool IsUnderline() const override { return m_underline; }
    void SetStrikeOut(bool strikeOut) override;
    bool IsStrikeOut() const override { return m_strikeOut; }

private:
    template <typename T>
    void Change(T& field, T value);

    Core::CCharString m_faceName{""};
    int m_height = 0;
    int m_quality = 1;
    int m_weight = 400;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    int m_heightMode = 1;
    Core::CEventProvider m_changeEvent;
};

// Keys of the font cache.
struct CFontDescriptionHash {
    std::size_t operator()(const CFontDescription& description) const { return std::size_t(description.Hash()); }
};
struct CFontDescriptionEquals {
    bool operator()(const CFontDescription& a, const CFontDescription& b) const { return a.Equals(b); }
};

} // namespace Zorvik::Graphics
