#include "Zorvik/Graphics/CRsvgLibrary.h"

#include "Zorvik/System/ModuleFunctions.h"

namespace Zorvik::Graphics {

namespace {

// The run-time name of the library the headers describe.
constexpr char kRsvgLibraryName[] = "librsvg-2.so.2";

const CRsvgLibrary* Load()
{
    // Never freed: images may outlive any owner that could unload it.
    const System::ModuleHandle module = System::LoadModule(kRsvgLibraryName);
    if (module == nullptr)
        return nullptr;
    static CRsvgLibrary library;
    using System::ResolveModuleFunction;
    const bool resolved = ResolveModuleFunction(module, "rsvg_handle_new_from_data", library.newFromData) &&
                          ResolveModuleFunction(module, "rsvg_handle_new_from_stream_sync", library.newFromStream) &&
                          ResolveModuleFunction(module, "rsvg_handle_set_dpi", library.setDotsPerInch) &&
                          ResolveModuleFunction(module, "rsvg_handle_get_intrinsic_size_in_pixels", library.getSizeInPixels) &&
                          ResolveModuleFunction(module, "rsvg_handle_get_intrinsic_dimensions", library.getDimensions) &&
                          ResolveModuleFunction(module, "rsvg_handle_render_document", library.renderDocument) &&
                          ResolveModuleFunction(module, "g_file_new_for_path", library.newFileForPath) &&
                          ResolveModuleFunction(module, "g_memory_input_stream_new_from_data", library.newMemoryStream) &&
                          ResolveModuleFunction(module, "g_object_unref", library.unreference) &&
                          ResolveModuleFunction(module, "g_error_free", library.freeError);
    return resolved ? &library : nullptr;
}

} // namespace

const CRsvgLibrary* CRsvgLibrary::Get()
{
    static const CRsvgLibrary* const library = Load();
    return library;
}

} // namespace Zorvik::Graphics
