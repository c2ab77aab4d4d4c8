/*
 * Makes solid brushes as entries of the shared object table, and reads or swaps the two text
 * colours held on a device context. Callers hold only handles: the functions that take one look it
 * up by type in the table, and a handle that doesn't resolve is answered with CLR_INVALID. Brushes
 * of system colours are also remembered in a map by colour index.
 */
#include "Platform/Gdi/Brushes.h"

#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/CGdiObjectTable.h"
#include "Platform/Gdi/Gdi.h"

#include <map>
#include <mutex>

namespace Platform {

namespace {

class CGdiBrush final : public CGdiObject {
public:
    explicit CGdiBrush(COLORREF color) : CGdiObject(OBJ_BRUSH), m_color(color) {}
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color;
};

CGdiDeviceContext* FindContext(HDC dc)
{
    return CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc);
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(CGdiObjectTable::GetInstance().Add(std::make_unique<CGdiBrush>(color)));
}

// The colour is read at the first request for an index; later calls answer the stored handle
// without asking GetSysColor again.
HBRUSH GetSysColorBrush(int index)
{
    static std::mutex mutex;
    static std::map<int, HBRUSH> brushes;
    // Held while the brush is made too, so that two threads asking for the same index can't each
    // add one.
    const std::lock_guard lock(mutex);
    // Indexing adds a null entry for a new index, and the reference lets the new handle be stored
    // in place.
    HBRUSH& brush = brushes[index];
    if (brush == nullptr) {
        auto created = std::make_unique<CGdiBrush>(GetSysColor(index));
        created->MakeStock();
        brush = static_cast<HBRUSH>(CGdiObjectTable::GetInstance().Add(std::move(created)));
    }
    return brush;
}

COLORREF GetSolidBrushColor(HBRUSH brush)
{
    const auto* found = CGdiObjectTable::GetInstance().FindAs<CGdiBrush>(brush);
    return found != nullptr ? found->GetColor() : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    CGdiDeviceContext* context = FindContext(dc);
    if (context == nullptr)
        return CLR_INVALID;
    const COLORREF previous = context->m_textColor;
    context->m_textColor = color;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    CGdiDeviceContext* context = FindContext(dc);
    if (context == nullptr)
        return CLR_INVALID;
    const COLORREF previous = context->m_backgroundColor;
    context->m_backgroundColor = color;
    return previous;
}

COLORREF GetTextColor(HDC dc)
{
    const CGdiDeviceContext* context = FindContext(dc);
    return context != nullptr ? context->m_textColor : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc)
{
    const CGdiDeviceContext* context = FindContext(dc);
    return context != nullptr ? context->m_backgroundColor : CLR_INVALID;
}

} // namespace Platform
