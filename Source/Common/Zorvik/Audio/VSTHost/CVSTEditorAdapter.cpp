#include "Zorvik/Audio/VSTHost/CVSTEditorAdapter.h"

#include "Platform/Win32/DisplayBackend.h"
#include "Zorvik/Audio/VSTHost/PluginEndThread.h"
#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"

namespace Zorvik::Audio::VSTHost {

namespace Vst2 = Platform::Vst2;

namespace {

bool IsUsableSize(int width, int height)
{
    return width >= 1 && width <= CVSTEditorAdapter::kMaxSize && height >= 1 && height <= CVSTEditorAdapter::kMaxSize;
}

} // namespace

CVSTEditorAdapter::~CVSTEditorAdapter()
{
    Close();
}

void CVSTEditorAdapter::UpdateSize(const Core::C2DSize& size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_sizeChangedEvent.Notify();
}

void CVSTEditorAdapter::SetEditorSize(int width, int height)
{
    // Asked from the close's own thread: the size's listeners live where the editor does.
    if (m_closing.load(std::memory_order_acquire))
        return;
    if (IsUsableSize(width, height))
        UpdateSize(Core::C2DSize(width, height));
}

void CVSTEditorAdapter::ReadRect()
{
    ERect* rect = nullptr;
    Dispatch(m_effect, Vst2::effEditGetRect, 0, 0, &rect);
    if (rect != nullptr)
        SetEditorSize(rect->right - rect->left, rect->bottom - rect->top);
}

bool CVSTEditorAdapter::Open(Platform::HWND parent)
{
    Close();
    void* window = Platform::GetNativeWindowId(parent);
    if (window == nullptr)
        return false;
    ReadRect();
    m_parent = parent;
    Dispatch(m_effect, Vst2::effEditOpen, 0, 0, window);
    ReadRect();
    return true;
}

// Also from destructors: the plug-in's close runs on a thread of its own, and the editor stays
// closed whether the plug-in returned from it or not.
void CVSTEditorAdapter::Close()
{
    if (m_parent != nullptr) {
        m_closing.store(true, std::memory_order_release);
        RunOnEndThread([this] { Dispatch(m_effect, Vst2::effEditClose); });
        m_closing.store(false, std::memory_order_release);
        m_parent = nullptr;
    }
    UpdateSize(Core::C2DSize(0, 0));
}

void CVSTEditorAdapter::Idle()
{
    Dispatch(m_effect, Vst2::effIdle);
    // A closed editor may have let its window's objects go.
    if (m_parent == nullptr)
        return;
    Dispatch(m_effect, Vst2::effEditIdle);
    if (m_readSizeAtIdle)
        ReadRect();
}

} // namespace Zorvik::Audio::VSTHost
