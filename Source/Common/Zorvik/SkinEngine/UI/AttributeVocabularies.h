#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

// The closed word lists of skin attributes. Every word is matched exactly, case included; a
// missing attribute or another word gives the list's default.

// "system::" names of the standard cursors: their index (0 to 13), or -1.
int FindSystemCursorIndex(const char* name);
// A compositing operator of the drawing library; 2 (over) by default.
int ReadBlendMode(const char* text);
// 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; 0 (solid) by default.
int ReadPenStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
// 1 bar graph, 2 filled; 0 (line) by default.
int ReadGraphStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
// The attribute prefix + "draw_style": 0 points, 1 wireframe; 2 (solid) by default.
int ReadDrawStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* prefix);
// "anti_alias_mode": the drawing library's fast mode (4) for "fast", else its best mode (6).
int ReadAntiAliasMode(const Containers::IConstNamedAttributes& attributes);
// "reset_modifier_key": the Ctrl key for "ctrl", else the Alt key (GUI::kModifier... values).
int ReadResetModifierKey(const Containers::IConstNamedAttributes& attributes);

// What an inner skin takes over from the outer one.
enum EImportFlags {
    kImportFilePaths = 1,
    kImportVariables = 2,
    kImportTemplates = 4,
    kImportDefines = 8,
};
// File paths always; variables, templates and defines unless their "import_..." is "false".
int ReadImportFlags(const Containers::IConstNamedAttributes& attributes);

} // namespace Zorvik::AppEngine
