#pragma once

#include "Zorvik/Audio/Plugin/IPluginEditor.h"
#include "Zorvik/Core/CEventProvider.h"

#include "Platform/Win32/Windows.h"

#include <string>

namespace PluginHostTests {

// An editor of the given size that records what its host does: "open", "close" (with
// "(parent gone)" when its parent window no longer existed) and idle calls.
class CFakePluginEditor : public Zorvik::Audio::Plugin::IPluginEditor {
public:
    bool Open(Platform::HWND parent) override
    {
        m_parent = parent;
        Add("open");
        m_open = true;
        return true;
    }
    void Close() override
    {
        Add(Platform::IsWindow(m_parent) ? "close" : "close(parent gone)");
        m_open = false;
    }
    bool SetZoom(double) override { return false; }
    void Idle() override { ++idles; }
    Zorvik::Core::C2DSize GetSize() const override { return m_open ? size : Zorvik::Core::C2DSize(0, 0); }
    Zorvik::Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }

    void Resize(const Zorvik::Core::C2DSize& newSize)
    {
        size = newSize;
        m_sizeChanged.Notify();
    }
    std::string Take()
    {
        std::string text;
        text.swap(m_calls);
        return text;
    }
    Platform::HWND GetParent() const { return m_parent; }

    Zorvik::Core::C2DSize size{200, 100};
    int idles = 0;

private:
    void Add(const char* call) { m_calls += m_calls.empty() ? call : std::string(" ") + call; }

    Platform::HWND m_parent = nullptr;
    bool m_open = false;
    std::string m_calls;
    Zorvik::Core::CEventProvider m_sizeChanged;
};

} // namespace PluginHostTests
