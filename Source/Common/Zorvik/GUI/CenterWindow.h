#pragma once

namespace Zorvik::GUI {

class IWindow;

// Places the window in the middle of its owner, or of the screen when it has none, kept on the
// virtual screen. Before creation it centres the requested size.
void CenterWindow(IWindow& window);
// Places the window beside its owner, level with the owner's top: to its right where the
// virtual screen has room, else to its left, kept on the virtual screen either way; centred as
// CenterWindow does without an owner.
void PlaceBesideOwner(IWindow& window);

} // namespace Zorvik::GUI
