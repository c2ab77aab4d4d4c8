#pragma once

#include "Zorvik/Containers/IIterator.h"
#include "Zorvik/GUI/IWidget.h"

namespace Zorvik::GUI {

// The child windows of a widget as widgets: the public walk goes from the bottom of the Z
// order up (the order in which they were created), MoveToFirst and MoveToNextBelow from the
// top down. Without adopt, windows that carry no framework widget are passed over. A walk
// stops at a child that is no longer a window. It starts at the end.
class CWidgetIterator : public Containers::IIterator<IWidget> {
public:
    CWidgetIterator(IWidget& parent, bool adopt);

    bool IsAtEnd() const override { return m_current == nullptr; }
    void MoveToEnd() override { m_current = nullptr; }
    void MoveToBegin() override;
    void MoveNext() override;
    const IWidget* GetItem() const override { return m_current; }
    IWidget* GetItem() override { return m_current; }
    virtual void MoveToFirst();
    virtual void MoveToNextBelow();

private:
    // From the window on, in the direction of the GetWindow command, the first child that
    // counts.
    IWidget* FindFrom(Platform::HWND hwnd, Platform::UINT direction) const;

    IWidget* m_parent;
    IWidget* m_current = nullptr;
    bool m_adopt;
};

} // namespace Zorvik::GUI
