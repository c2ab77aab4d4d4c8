#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Graphics/CFontDescription.h"
#include "Zorvik/Graphics/IFont.h"

namespace Zorvik::Graphics {

// A font that owns its native font, made again after each change of its description.
class CFont : public virtual IFont {
public:
    explicit CFont(const IFont& other);
    explicit CFont(const IFontDescription& description);
    // Takes the native font; the description is read from it.
    explicit CFont(Platform::HFONT font);
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    virtual void CopyFrom(const CFont& other);
    virtual void CopyFrom(const IFont& other);
    // Deletes the current native font and keeps this one.
    virtual void Attach(Platform::HFONT font);
    // The native font (made first when needed), which the caller then owns.
    virtual Platform::HFONT Detach();

    const IFontDescription& GetDescription() const override { return m_description; }
    IFontDescription& GetDescription() override { return m_description; }
    double GetPixelHeight(Platform::HDC reference) override;
    IFont* Clone() const override;
    Platform::HFONT GetNativeHandle() const override;
    Platform::HFONT GetNativeHandle() override;

private:
    void MarkDirty() { m_dirty = true; }

    Platform::HFONT m_font = nullptr;
    bool m_dirty = true;
    Core::TCommand<CFont, void> m_changeCommand{this, &CFont::MarkDirty};
    CFontDescription m_description;
};

} // namespace Zorvik::Graphics
