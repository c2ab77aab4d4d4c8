#pragma once

#include "Platform/Backends/X11/X11Transfers.h"
#include "Platform/DragDrop/DragDrop.h"

#include <X11/Xlib.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Platform::X11 {

// What another program drags over our windows, as the drop targets read it: the formats of
// the types the source offers, each fetched from it (the XdndSelection) when first asked for.
// What the positions read is a peek, kept until the drop; a format the source refused then is
// not asked again before the drop, which fetches everything anew as of its own time (some
// sources give their data out only once dropped).
class CX11DropData final : public IDataObject {
public:
    CX11DropData(Display* display, Window window);

    // A new drag offering these types; its data is fetched as of the time given last.
    void Begin(std::vector<std::string> types);
    void SetTime(Time time) { m_time = time; }
    // The drop, at that time: nothing read before it counts any more.
    void BeginDrop(Time time);
    // Whether the source refused a format asked for since the drag or the drop began.
    bool WasRefused() const { return !m_refused.empty(); }

    HRESULT GetData(UINT format, std::vector<BYTE>& data) override;
    HRESULT QueryGetData(UINT format) override;
    HRESULT SetData(UINT format, const void* data, std::size_t size) override;
    std::vector<UINT> EnumFormats() override;

private:
    Display* m_display;
    Window m_window;
    Atom m_selection;
    Atom m_property;
    Time m_time = CurrentTime;
    std::vector<std::string> m_types;
    std::vector<UINT> m_formats;
    std::map<UINT, std::vector<BYTE>> m_fetched;
    std::set<UINT> m_refused;
};

} // namespace Platform::X11
