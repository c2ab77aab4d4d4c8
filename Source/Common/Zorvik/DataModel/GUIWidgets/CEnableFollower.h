#pragma once

#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/TCommand.h"

namespace Zorvik::DataModel::GUIWidgets {

// Enables or disables a target with a source: at once, then at every change of the source.
// Neither is owned; both must outlive the follower.
class CEnableFollower {
public:
    CEnableFollower(Core::IConstEnable& source, Core::IEnable& target);
    ~CEnableFollower();
    CEnableFollower(const CEnableFollower&) = delete;
    CEnableFollower& operator=(const CEnableFollower&) = delete;

private:
    void Follow() { m_target.Enable(m_source.IsEnabled()); }

    Core::IConstEnable& m_source;
    Core::IEnable& m_target;
    Core::TCommand<CEnableFollower, void> m_command{this, &CEnableFollower::Follow};
};

} // namespace Zorvik::DataModel::GUIWidgets
