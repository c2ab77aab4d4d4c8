#pragma once

// Declarations only: the library is loaded at run time.
#include <librsvg/rsvg.h>

namespace Zorvik::Graphics {

// librsvg, and the GLib functions its handles need, loaded when the first SVG document is read.
// With what it brings along (GIO, Pango, libxml2 and more) it made up most of the time a host
// spent loading the plug-in module, and most instances never read an SVG document. Once loaded
// it stays for the rest of the process.
struct CRsvgLibrary {
    // The functions, or null when the library cannot be loaded: no SVG document is read then.
    static const CRsvgLibrary* Get();

    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_new_from_stream_sync) newFromStream = nullptr;
    decltype(&rsvg_handle_set_dpi) setDotsPerInch = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) getSizeInPixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) getDimensions = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_file_new_for_path) newFileForPath = nullptr;
    decltype(&g_memory_input_stream_new_from_data) newMemoryStream = nullptr;
    decltype(&g_object_unref) unreference = nullptr;
    decltype(&g_error_free) freeError = nullptr;
};

} // namespace Zorvik::Graphics
