#pragma once

namespace Zorvik::GUI {

class IWindow;

// Places the window in the middle of its owner, or of the screen when it has none, kept on the
// virtual screen. Before creation it centres the requested size.
void CenterWindow(IWindow& window);

} // namespace Zorvik::GUI
