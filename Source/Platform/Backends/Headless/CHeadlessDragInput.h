#pragma once

#include "Platform/DragDrop/DragDrop.h"

#include <deque>
#include <mutex>
#include <optional>

namespace Platform::Headless {

// The pointer of a drag as a test scripts it: the drag loop takes one queued state at a time,
// and a drag that runs out of them cancels.
class CHeadlessDragInput final : public IDragInputProvider {
public:
    void Queue(const DRAGINPUT& input);
    void Clear();
    bool BeginDragInput() override;
    bool NextDragInput(DRAGINPUT& input) override;
    void EndDragInput() override {}
    void ShowDragImage(const DRAGIMAGE& image) override;
    // The image the last drag showed; none when it had none.
    std::optional<DRAGIMAGE> GetShownImage();
    // The virtual screen has no other program.
    DWORD DragOverOutside(IDataObject*, POINT, DWORD) override { return DROPEFFECT_NONE; }
    DWORD DropOutside() override { return DROPEFFECT_NONE; }
    void LeaveOutside() override {}

private:
    std::mutex m_mutex;
    std::deque<DRAGINPUT> m_inputs;
    std::optional<DRAGIMAGE> m_image;
};

} // namespace Platform::Headless
