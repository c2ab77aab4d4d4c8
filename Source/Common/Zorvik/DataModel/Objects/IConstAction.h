#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/DataModel/Objects/IConstActionInfo.h"

namespace Zorvik::DataModel::Objects {

// A named command of the model that reports whether it is enabled and whether it runs.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand {
public:
    static constexpr char InterfaceGUID[] = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
    static constexpr char TypeName[] = "IConstAction";

    virtual bool IsRunning() const = 0;
    // Notified when the action starts and when it stops running.
    virtual Core::IEventProvider* GetRunningChangedEvent() = 0;
    virtual const IConstActionInfo& GetInfo() const = 0;
    virtual IConstActionInfo& GetInfo() = 0;
};

} // namespace Zorvik::DataModel::Objects
