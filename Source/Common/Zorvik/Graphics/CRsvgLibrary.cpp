#include "Zorvik/Graphics/CRsvgLibrary.h"

#include "Zorvik/System/ModuleFunctions.h"

namespace Zorvik::Graphics {

namespace {

// The run-time name of the library the headers describe.
constexpr char kRsvgLibraryName[] = "librsvg-2.so.2";

template <class TFunction>
bool Resolve(System::ModuleHandle module, const char* name, TFunction& function)
{
    function = reinterpret_cast<TFunction>(System::GetModuleFunction(module, name));
    return function != nullptr;
}

const CRsvgLibrary* Load()
{
    // Never freed: images may outlive any owner that could unload it.
    const System::ModuleHandle module = System::LoadModule(kRsvgLibraryName);
    if (module == nullptr)
        return nullptr;
    static CRsvgLibrary library;
    const bool resolved = Resolve(module, "rsvg_handle_new_from_data", library.newFromData) &&
                          Resolve(module, "rsvg_handle_new_from_gfile_sync", library.newFromFile) &&
                          Resolve(module, "rsvg_handle_set_dpi", library.setDotsPerInch) &&
                          Resolve(module, "rsvg_handle_get_intrinsic_size_in_pixels", library.getSizeInPixels) &&
                          Resolve(module, "rsvg_handle_get_intrinsic_dimensions", library.getDimensions) &&
                          Resolve(module, "rsvg_handle_render_document", library.renderDocument) &&
                          Resolve(module, "g_file_new_for_path", library.newFileForPath) &&
                          Resolve(module, "g_object_unref", library.unreference) &&
                          Resolve(module, "g_error_free", library.freeError);
    return resolved ? &library : nullptr;
}

} // namespace

const CRsvgLibrary* CRsvgLibrary::Get()
{
    static const CRsvgLibrary* const library = Load();
    return library;
}

} // namespace Zorvik::Graphics
