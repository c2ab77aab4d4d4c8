#pragma once

#include "Platform/Win32/Types.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Audio::Plugin {

class IPluginGUIConnections;

// The plug-in's editor object as the plug-in sees it. It writes and reads its own part of the
// plug-in state ("GUI"); reading it from an empty stream restores its defaults.
class IPluginGUI : public virtual Serialization::ISerializable {
public:
    // Null disconnects the editor from the plug-in's objects.
    virtual void Connect(IPluginGUIConnections* connections) = 0;
    virtual bool Open(Platform::HWND parent) = 0;
    virtual void Close() = 0;
    virtual bool SetScaleFactor(double factor) = 0;
    virtual void Show(bool visible) = 0;
    // Moves and sizes the editor's window inside its parent.
    virtual void SetBounds(int left, int top, int right, int bottom) = 0;
    virtual void Idle() = 0;
    virtual void GetSize(Core::C2DSize& size) const = 0;
    // Never null.
    virtual const char* GetText() const = 0;
    // The editor's own window; null while closed.
    virtual Platform::HWND GetSystemWindow() const = 0;
    virtual Core::IEventProvider* GetSizeChangedEvent() = 0;
    // Its own persisted state changed.
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    // The display scale the editor draws at.
    virtual double GetScaleFactor() const = 0;
    // An event of the editor's skin window, handed out as it is.
    virtual Core::IEventProvider* GetSkinEvent() = 0;
    // The plug-in state is about to be read, and the read is over.
    virtual void BeginStateLoad() = 0;
    virtual void EndStateLoad() = 0;
    // Keeps, in place of each custom property value of the state it holds while no window shows
    // it that went bad (DataModel::Objects::IRenewablePropertyValue), the value it makes. True
    // while it is worth calling again: a value kept may still go bad, or the state was busy. The
    // instance's timers call it, never the audio thread; an editor that keeps no values does
    // nothing.
    virtual bool RenewStateValues() { return false; }
    ~IPluginGUI() override = default;
};

} // namespace Zorvik::Audio::Plugin
