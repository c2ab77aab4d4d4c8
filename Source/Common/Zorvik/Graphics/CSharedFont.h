#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Graphics/CFontDescription.h"
#include "Zorvik/Graphics/IFont.h"

namespace Zorvik::Graphics {

class CFontManager;

// A font whose native font comes from the font cache, so that equal descriptions share one.
// It gives the native font back under the description it was acquired for, also after the
// description changed.
class CSharedFont : public virtual IFont {
public:
    explicit CSharedFont(CFontManager& manager);
    CSharedFont(CFontManager& manager, const IFontDescription& description);
    CSharedFont(const CSharedFont& other);
    ~CSharedFont() override;
    CSharedFont& operator=(const CSharedFont&) = delete;

    virtual void CopyFrom(const IFont& other);
    virtual void SetDescription(const IFontDescription& description);
    virtual void CopyFrom(const CSharedFont& other);

    const IFontDescription& GetDescription() const override { return m_description; }
    IFontDescription& GetDescription() override { return m_description; }
    double GetPixelHeight(Platform::HDC reference) override;
    IFont* Clone() const override;
    Platform::HFONT GetNativeHandle() const override;
    Platform::HFONT GetNativeHandle() override;

private:
    void MarkDirty() { m_dirty = true; }
    void ReleaseHeld();

    CFontDescription m_description;
    CFontManager& m_manager;
    Platform::HFONT m_font = nullptr;
    bool m_dirty = true;
    Core::TCommand<CSharedFont, void> m_changeCommand{this, &CSharedFont::MarkDirty};
    // The description m_font was acquired for.
    CFontDescription m_acquiredFor;
};

} // namespace Zorvik::Graphics
