#pragma once

#include "Zorvik/DataModel/Objects/CAction.h"

namespace Zorvik::AppEngine {

class ICustomAction;

// The model action that carries a custom action: it runs the custom action while enabled and
// owns it. Disconnecting the model disconnects the custom action from its objects; the custom
// action itself lives until the wrapper is destroyed.
class CCustomActionWrapper : public DataModel::Objects::CAction {
public:
    explicit CCustomActionWrapper(ICustomAction* action);

    ICustomAction* GetCustomAction() const { return m_action; }

    void Disconnect() override;

private:
    ICustomAction* m_action;
};

} // namespace Zorvik::AppEngine
