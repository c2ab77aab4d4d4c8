#pragma once

#include "Platform/Gdi/CGdiObjectTable.h"

#include <cairo.h>

namespace Platform {

// A font: its LOGFONT, the face fontconfig matched for it (as a cairo face) and its metrics
// in pixels, read from the face's own tables.
class CGdiFont : public CGdiObject {
public:
    // Null when fontconfig finds no face at all.
    static std::unique_ptr<CGdiFont> Create(const LOGFONT& logFont);
    ~CGdiFont() override;

    const LOGFONT& GetLogFont() const { return m_logFont; }
    const TEXTMETRIC& GetMetrics() const { return m_metrics; }
    // Borrowed.
    cairo_font_face_t* GetFace() const { return m_face; }

private:
    CGdiFont(const LOGFONT& logFont, cairo_font_face_t* face, const TEXTMETRIC& metrics);

    LOGFONT m_logFont;
    cairo_font_face_t* m_face;
    TEXTMETRIC m_metrics;
};

} // namespace Platform
