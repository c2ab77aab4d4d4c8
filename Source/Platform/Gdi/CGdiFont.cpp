#include "Platform/Gdi/CGdiFont.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/System/FileSystem.h"

#include <cairo-ft.h>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace Platform {

namespace {

// The character height of a LOGFONT whose height is 0 (the face's default size).
constexpr double defaultCharacterHeight = 12;

struct CFaceExtents {
    double unitsPerEm = 0;
    double ascent = 0;
    double descent = 0;
};

// The FreeType library that reads the tables, made at the first use, and the extents read so
// far by file: opening a face costs far more than matching it, and the same few files make
// every font. A file changed on disk (another size or time) is read again. It goes with the
// module: a host loads and unloads a plug-in module many times in one process.
struct CFaceTablesReader {
    struct CFile {
        std::string path;
        int index;
        CFileVersion version;
        bool operator<(const CFile& other) const
        {
            return std::tie(path, index, version.size, version.modified)
                   < std::tie(other.path, other.index, other.version.size, other.version.modified);
        }
    };
    // Many more files than a process ever uses: past it the extents are forgotten.
    static constexpr std::size_t kMaxFiles = 1024;

    std::mutex mutex;
    FT_Library library = nullptr;
    std::map<CFile, CFaceExtents> read;

    ~CFaceTablesReader()
    {
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

// The ascent and descent that size a font's cell, from the face's tables (the OS/2 table's
// Windows metrics when the face has them).
bool ReadFaceTables(FT_Library library, const char* file, int index, CFaceExtents& extents)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, index, &face) != 0)
        return false;
    extents.unitsPerEm = face->units_per_EM;
    extents.ascent = face->ascender;
    extents.descent = -face->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        extents.ascent = os2->usWinAscent;
        extents.descent = os2->usWinDescent;
    }
    FT_Done_Face(face);
    return extents.unitsPerEm > 0 && extents.ascent + extents.descent > 0;
}

bool ReadFaceExtents(FcPattern* pattern, CFaceExtents& extents)
{
    static CFaceTablesReader reader;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
        return false;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    const char* path = reinterpret_cast<const char*>(file);
    CFileVersion version;
    if (!GetFileVersion(path, version))
        return false;
    const CFaceTablesReader::CFile key{path, index, version};
    std::lock_guard lock(reader.mutex);
    const auto found = reader.read.find(key);
    if (found != reader.read.end()) {
        extents = found->second;
        return true;
    }
    if (reader.library == nullptr && FT_Init_FreeType(&reader.library) != 0)
        return false;
    if (!ReadFaceTables(reader.library, path, index, extents))
        return false;
    if (reader.read.size() >= CFaceTablesReader::kMaxFiles)
        reader.read.clear();
    reader.read.emplace(key, extents);
    return true;
}

std::atomic<int> fontMatchCount{0};

// What a font is matched by: its family, weight and slant.
struct CFontRequest {
    std::string family;
    int weight;
    bool italic;
    bool operator<(const CFontRequest& other) const
    {
        return std::tie(family, weight, italic) < std::tie(other.family, other.weight, other.italic);
    }
};

// The fonts matched so far, for as long as the configuration they were matched in stays
// current: fontconfig's substitution rules cost more than the rest of making a font, and every
// editor that opens asks for the same few. Adding or removing a private font file makes a new
// configuration current, and the next match forgets the old ones. Each pattern and the
// configuration are held by a reference of their own.
struct CFontMatches {
    // Many more fonts than a process ever asks for: past it the matches are forgotten.
    static constexpr std::size_t kMaxMatches = 256;

    std::mutex mutex;
    FcConfig* config = nullptr;
    std::map<CFontRequest, FcPattern*> matched;

    ~CFontMatches()
    {
        ForgetMatches();
        if (config != nullptr)
            FcConfigDestroy(config);
    }
    void ForgetMatches()
    {
        for (const auto& [request, pattern] : matched)
            FcPatternDestroy(pattern);
        matched.clear();
    }
    // Under the lock: forgets what was matched in another configuration than this one.
    void KeepTo(FcConfig* current)
    {
        if (config == current)
            return;
        ForgetMatches();
        if (config != nullptr)
            FcConfigDestroy(config);
        config = current;
        FcConfigReference(config);
    }
};

FcPattern* FindMatch(FcConfig* config, const CFontRequest& request)
{
    fontMatchCount.fetch_add(1, std::memory_order_relaxed);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// The face the font resolves to, held by a reference the caller releases; null when none.
FcPattern* MatchFont(const LOGFONT& logFont)
{
    char family[LF_FACESIZE + 1] = {};
    std::memcpy(family, logFont.lfFaceName, LF_FACESIZE);
    const CFontRequest request{family[0] != '\0' ? family : "sans-serif",
                               logFont.lfWeight > 0 ? static_cast<int>(logFont.lfWeight) : static_cast<int>(FW_NORMAL),
                               logFont.lfItalic != 0};
    // Substituted and matched in one configuration, held meanwhile: a private font file added
    // or removed on another thread makes a new one current.
    FcConfig* config = FcConfigReference(nullptr);
    if (config == nullptr)
        return nullptr;
    static CFontMatches matches;
    {
        const std::lock_guard lock(matches.mutex);
        matches.KeepTo(config);
        const auto found = matches.matched.find(request);
        if (found != matches.matched.end()) {
            FcPatternReference(found->second);
            FcConfigDestroy(config);
            return found->second;
        }
    }
    FcPattern* match = FindMatch(config, request);
    if (match != nullptr) {
        const std::lock_guard lock(matches.mutex);
        // Kept only while its configuration is still the one the matches belong to.
        if (matches.config == config) {
            if (matches.matched.size() >= CFontMatches::kMaxMatches)
                matches.ForgetMatches();
            if (matches.matched.emplace(request, match).second)
                FcPatternReference(match);
        }
    }
    FcConfigDestroy(config);
    return match;
}

// GDI's sizes: a negative height is the em size, a positive one the cell (ascent plus descent).
TEXTMETRIC MeasureFont(const LOGFONT& logFont, const CFaceExtents& face)
{
    double cellUnits = face.ascent + face.descent;
    double em = logFont.lfHeight < 0 ? -logFont.lfHeight
        : logFont.lfHeight > 0       ? logFont.lfHeight * face.unitsPerEm / cellUnits
                                     : defaultCharacterHeight;
    TEXTMETRIC metrics;
    metrics.tmAscent = static_cast<LONG>(std::lround(face.ascent * em / face.unitsPerEm));
    metrics.tmDescent = static_cast<LONG>(std::lround(face.descent * em / face.unitsPerEm));
    metrics.tmHeight = logFont.lfHeight > 0 ? logFont.lfHeight : metrics.tmAscent + metrics.tmDescent;
    metrics.tmInternalLeading = metrics.tmHeight - static_cast<LONG>(std::lround(em));
    metrics.tmAveCharWidth = static_cast<LONG>(std::lround(em / 2));
    metrics.tmMaxCharWidth = static_cast<LONG>(std::lround(em));
    metrics.tmWeight = logFont.lfWeight > 0 ? logFont.lfWeight : FW_NORMAL;
    metrics.tmItalic = logFont.lfItalic;
    metrics.tmUnderlined = logFont.lfUnderline;
    metrics.tmStruckOut = logFont.lfStrikeOut;
    return metrics;
}

} // namespace

int GetFontMatchCount()
{
    return fontMatchCount.load(std::memory_order_relaxed);
}

std::unique_ptr<CGdiFont> CGdiFont::Create(const LOGFONT& logFont)
{
    FcPattern* match = MatchFont(logFont);
    if (match == nullptr)
        return nullptr;
    CFaceExtents extents;
    if (!ReadFaceExtents(match, extents)) {
        FcPatternDestroy(match);
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return std::unique_ptr<CGdiFont>(new CGdiFont(logFont, face, MeasureFont(logFont, extents)));
}

CGdiFont::CGdiFont(const LOGFONT& logFont, cairo_font_face_t* face, const TEXTMETRIC& metrics)
    : CGdiObject(OBJ_FONT), m_logFont(logFont), m_face(face), m_metrics(metrics)
{
}

CGdiFont::~CGdiFont()
{
    cairo_font_face_destroy(m_face);
}

} // namespace Platform
