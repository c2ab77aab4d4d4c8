#include "Platform/Backends/X11/CX11DropData.h"

#include "Platform/Backends/X11/X11Formats.h"

#include <algorithm>

namespace Platform::X11 {

CX11DropData::CX11DropData(Display* display, Window window)
    : m_display(display), m_window(window), m_selection(XInternAtom(display, "XdndSelection", False)),
      m_property(XInternAtom(display, "ZORVIK_DROP", False))
{
}

void CX11DropData::Begin(std::vector<std::string> types)
{
    m_types = std::move(types);
    m_formats.clear();
    m_fetched.clear();
    m_refused.clear();
    m_time = CurrentTime;
    for (const std::string& type : m_types) {
        const UINT format = FormatOfTarget(type);
        if (format != 0 && std::find(m_formats.begin(), m_formats.end(), format) == m_formats.end())
            m_formats.push_back(format);
    }
}

void CX11DropData::BeginDrop(Time time)
{
    m_fetched.clear();
    m_refused.clear();
    m_time = time;
}

HRESULT CX11DropData::GetData(UINT format, std::vector<BYTE>& data)
{
    if (auto fetched = m_fetched.find(format); fetched != m_fetched.end()) {
        data = fetched->second;
        return S_OK;
    }
    if (m_refused.count(format) != 0)
        return E_FAIL;
    for (const std::string& target : TargetsOfFormat(format)) {
        if (std::find(m_types.begin(), m_types.end(), target) == m_types.end())
            continue;
        std::vector<BYTE> read;
        Atom type = None;
        // Read while the connection's reading handles a drop: other events wait their turn.
        if (!ReadSelection(m_display, m_window, m_selection, XInternAtom(m_display, target.c_str(), False), m_property,
                           m_time, MakeQueuedEventWait(m_display), read, type)) {
            m_refused.insert(format);
            return E_FAIL;
        }
        data = ImportData(format, target, read.data(), read.size());
        if (data.empty())
            return DV_E_FORMATETC;
        m_fetched[format] = data;
        return S_OK;
    }
    return DV_E_FORMATETC;
}

HRESULT CX11DropData::QueryGetData(UINT format)
{
    return std::find(m_formats.begin(), m_formats.end(), format) != m_formats.end() ? S_OK : DV_E_FORMATETC;
}

// What a program drags is its own: nothing is added to it.
HRESULT CX11DropData::SetData(UINT, const void*, std::size_t)
{
    return E_FAIL;
}

std::vector<UINT> CX11DropData::EnumFormats()
{
    return m_formats;
}

} // namespace Platform::X11
