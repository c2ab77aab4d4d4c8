/*
 * Takes a plug-in view through its life: frame set at construction, attached in Open, removed in
 * Close, released in Detach. Calls into the view are fenced by CallPlugin or EndPlugin with the
 * shared failure record. Sizes come from the view, by getSize or resizeView, and end in
 * UpdateSize, which tells the window holding the editor. Open may follow Close again, but after
 * Detach there is no view left to open.
 */
#include "Zorvik/Audio/VST3Host/CVST3EditorAdapter.h"

#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

#include <utility>

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

CVST3EditorAdapter::CVST3EditorAdapter(IPlugView* view, NativeWindowId nativeWindowId,
                                       std::shared_ptr<VSTHost::CVSTEffectFailure> failure)
    : m_failure(failure != nullptr ? std::move(failure) : std::make_shared<VSTHost::CVSTEffectFailure>("")),
      m_view(view), m_nativeWindowId(nativeWindowId)
{
    if (m_view != nullptr)
        CallPlugin(*m_failure, "IPlugView::setFrame", true, [&] {
            m_view->addRef();
            m_view->setFrame(static_cast<IPlugFrame*>(this));
        });
}

CVST3EditorAdapter::~CVST3EditorAdapter()
{
    if (m_view != nullptr)
        Detach();
    // Close drops registrations only if the editor was open, so those made by a view that was
    // never attached go here.
    DropRegistrations();
}

tresult PLUGIN_API CVST3EditorAdapter::queryInterface(const TUID iid, void** object)
{
    if (object != nullptr) {
        if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid))
            return Answer(static_cast<IPlugFrame*>(this), object);
        if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
            return Answer(static_cast<Linux::IRunLoop*>(this), object);
    }
    return QueryUnknown(iid, object);
}

void CVST3EditorAdapter::UpdateSize(const Core::C2DSize& size)
{
    // An unchanged size raises no event, which also ends the echo when a listener's resize leads
    // back here.
    if (size == m_size)
        return;
    m_size = size;
    m_sizeChangedEvent.Notify();
}

void CVST3EditorAdapter::ReadViewSize()
{
    ViewRect rect;
    bool given = false;
    CallPlugin(*m_failure, "IPlugView::getSize", true, [&] { given = m_view->getSize(&rect) == kResultOk; });
    // The rectangle holds edges, not extents: left 10, top 20, right 650, bottom 500 gives 640 by
    // 480. If the view gives none, the old size stays.
    if (given)
        UpdateSize(Core::C2DSize(rect.right - rect.left, rect.bottom - rect.top));
}

bool CVST3EditorAdapter::Open(Platform::HWND parent)
{
    bool supported = false;
    if (m_view != nullptr)
        CallPlugin(*m_failure, "IPlugView::isPlatformTypeSupported", true,
                   [&] { supported = m_view->isPlatformTypeSupported(PlatformType) == kResultOk; });
    if (!supported)
        return false;
    // Set before `attached`, so that timers and descriptors the view registers during that call
    // start at once.
    m_parent = parent;
    ReadViewSize();
    const std::uintptr_t window = m_nativeWindowId != nullptr ? m_nativeWindowId(parent) : 0;
    tresult attached = kResultFalse;
    CallPlugin(*m_failure, "IPlugView::attached", true,
               [&] { attached = m_view->attached(reinterpret_cast<void*>(window), PlatformType); });
    // Picks up timers registered before the parent was known; StartTimer skips those already
    // running.
    for (const std::unique_ptr<CTimer>& timer : m_timers)
        StartTimer(*timer);
    UpdateDescriptorPoll();
    // Read a second time because the view may settle on its size only once attached.
    ReadViewSize();
    return attached == kResultOk;
}

void CVST3EditorAdapter::Close()
{
    if (m_parent != nullptr && m_view != nullptr) {
        m_ending.store(true, std::memory_order_release);
        EndPlugin(*m_failure, "IPlugView::removed", [&] { m_view->removed(); });
        m_ending.store(false, std::memory_order_release);
        // Must come before m_parent is cleared, since the layer timers are killed by that window.
        DropRegistrations();
        m_parent = nullptr;
    }
    UpdateSize(Core::C2DSize(0, 0));
}

void CVST3EditorAdapter::Detach()
{
    Close();
    if (m_view != nullptr) {
        m_ending.store(true, std::memory_order_release);
        EndPlugin(*m_failure, "IPlugView::release", [&] {
            // The frame is taken back before the reference is given up, so a view that others
            // still hold keeps no pointer to this adapter.
            m_view->setFrame(nullptr);
            m_view->release();
        });
        m_ending.store(false, std::memory_order_release);
        m_view = nullptr;
    }
}

tresult PLUGIN_API CVST3EditorAdapter::resizeView(IPlugView* view, ViewRect* rect)
{
    if (view == nullptr || view != m_view || rect == nullptr)
        return kInvalidArgument;
    if (m_ending.load(std::memory_order_acquire))
        return kResultFalse;
    const Core::C2DSize size(rect->right - rect->left, rect->bottom - rect->top);
    if (size == m_size)
        return kResultOk;
    // The window is resized by this event first, then the view hears onSize. A listener may also
    // let the view go, hence the second look at m_view.
    UpdateSize(size);
    // A view that answers onSize with another resizeView is not told again from inside.
    if (!m_inOnSize && m_view != nullptr) {
        m_inOnSize = true;
        // A copy, so that a view which alters the rectangle in onSize does not change the
        // caller's.
        ViewRect fitted = *rect;
        CallPlugin(*m_failure, "IPlugView::onSize", true, [&] { m_view->onSize(&fitted); });
        m_inOnSize = false;
    }
    return kResultOk;
}

} // namespace Zorvik::Audio::VST3Host
