#pragma once

#include "Zorvik/SkinEngine/UI/ISkinWidgetOpenList.h"

#include <vector>

namespace Zorvik::AppEngine {

// The open list of a skin or window. An inactive list runs nothing and answers false. A run
// never stops early: a command that answers false stays pending and is tried again by the
// next run, while the entries done are left alone until a reset.
class CWidgetOpenList : public virtual ISkinWidgetOpenList {
public:
    CWidgetOpenList() = default;
    CWidgetOpenList(const CWidgetOpenList&) = delete;
    CWidgetOpenList& operator=(const CWidgetOpenList&) = delete;
    ~CWidgetOpenList() override;

    void AddCommand(Core::TIReturnCommand<bool>* command) override;
    void AddChildList(ISkinWidgetOpenList* list) override;
    void RemoveChildList(ISkinWidgetOpenList* list) override;
    void Reset() override;
    bool IsActive() const override { return m_active; }
    void SetActive(bool active) override;

    // Runs every pending entry; true when all are done.
    bool Execute() override;
    // Runs only the first pending entry and answers for it; true when none is pending.
    bool ExecuteFirstPending();
    void Clear() override;

private:
    struct CEntry {
        Core::TIReturnCommand<bool>* command;
        ISkinWidgetOpenList* childList;
        bool done;
    };

    // Runs one entry and stores its answer as its done flag.
    bool RunEntry(std::size_t index);

    std::vector<CEntry> m_entries;
    bool m_active = true;
};

} // namespace Zorvik::AppEngine
