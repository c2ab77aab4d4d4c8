#pragma once

#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "Zorvik/Core/CEventProvider.h"

#include <vector>

namespace ZorvikTest {

// An editor object for the tests that behaves as the skin editor does where the editor
// wrapper can see it: the skin loads on the first Open, which sets the size and tells the
// size-changed event. It records the windows it was opened into and the calls it received.
class CTestPluginGUI : public Zorvik::Audio::Plugin::IPluginGUI {
public:
    explicit CTestPluginGUI(Zorvik::Core::C2DSize skinSize) : m_skinSize(skinSize) {}

    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }
    void Connect(Zorvik::Audio::Plugin::IPluginGUIConnections* connections) override
    {
        this->connections = connections;
        ++connectCount;
    }
    bool Open(Platform::HWND parent) override
    {
        openedInto.push_back(parent);
        if (refusesOpen)
            return false;
        currentParent = parent;
        if (!m_skinLoaded) {
            m_skinLoaded = true;
            Resize(m_skinSize);
        }
        return true;
    }
    void Close() override
    {
        currentParent = nullptr;
        ++closeCount;
    }
    bool SetScaleFactor(double factor) override
    {
        scaleFactors.push_back(factor);
        return scaleAnswer;
    }
    void Show(bool show) override { shown.push_back(show); }
    void SetBounds(int, int, int, int) override {}
    void Idle() override { ++idleCount; }
    void GetSize(Zorvik::Core::C2DSize& size) const override { size = m_size; }
    const char* GetText() const override { return ""; }
    Platform::HWND GetSystemWindow() const override { return nullptr; }
    Zorvik::Core::IEventProvider* GetSizeChangedEvent() override { return &m_sizeChanged; }
    Zorvik::Core::IEventProvider* GetChangedEvent() override { return &m_changed; }
    double GetScaleFactor() const override { return 1.0; }
    Zorvik::Core::IEventProvider* GetSkinEvent() override { return &m_changed; }
    void BeginStateLoad() override {}
    void EndStateLoad() override {}

    // The skin changed its size (zoom, resize).
    void Resize(Zorvik::Core::C2DSize size)
    {
        m_size = size;
        m_sizeChanged.Notify();
    }

    bool refusesOpen = false;
    bool scaleAnswer = true;
    std::vector<double> scaleFactors;
    std::vector<Platform::HWND> openedInto;
    Platform::HWND currentParent = nullptr;
    std::vector<bool> shown;
    int closeCount = 0;
    int idleCount = 0;
    Zorvik::Audio::Plugin::IPluginGUIConnections* connections = nullptr;
    int connectCount = 0;

private:
    Zorvik::Core::C2DSize m_skinSize;
    Zorvik::Core::C2DSize m_size;
    bool m_skinLoaded = false;
    Zorvik::Core::CEventProvider m_sizeChanged;
    Zorvik::Core::CEventProvider m_changed;
};

} // namespace ZorvikTest
