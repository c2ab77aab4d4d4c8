/*
 * Stands in for an action in GUI tests, as one object that is both the action and its own info.
 * Code under test reads the enabled flag, listens for its changes and calls Execute, and the test
 * then looks at the run count.
 */
#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"

// An action of a test that counts its runs.
class CFakeAction : public Zorvik::DataModel::Objects::IConstAction,
                    public Zorvik::DataModel::Objects::IConstActionInfo {
public:
    // Only the pointer is kept, so the name must outlive the action; a literal does.
    explicit CFakeAction(const char* name, bool enabled = true) : name(name), enabled(enabled) {}

    // Stores the value before notifying, so a listener that asks IsEnabled sees the new state. It
    // notifies even when the value stays the same.
    void SetEnabled(bool value)
    {
        enabled = value;
        enableChanged.Notify();
    }

    bool IsEnabled() const override { return enabled; }
    Zorvik::Core::IEventProvider* GetEnableChangedEvent() override { return &enableChanged; }
    // Counts and succeeds even while disabled, so a caller that skips the enabled check shows up
    // in the count.
    bool Execute() override
    {
        ++runs;
        return true;
    }
    bool IsRunning() const override { return false; }
    Zorvik::Core::IEventProvider* GetRunningChangedEvent() override { return &unused; }
    const IConstActionInfo& GetInfo() const override { return *this; }
    IConstActionInfo& GetInfo() override { return *this; }
    const char* GetName() const override { return name; }
    const char* GetComment() const override { return ""; }
    const Zorvik::Runtime::IClonableNamedObjectsFactory* GetMetadata() const override { return nullptr; }
    Zorvik::Core::IEventProvider* GetChangedEvent() override { return &unused; }
    const Zorvik::Graphics::I2DGraphics* GetGraphics() const override { return nullptr; }

    const char* name;
    bool enabled;
    int runs = 0;
    Zorvik::Core::CEventProvider enableChanged;
    // Shared by the running and changed events; nothing here notifies it.
    Zorvik::Core::CEventProvider unused;
};
