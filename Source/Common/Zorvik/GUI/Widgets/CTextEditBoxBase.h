#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/Graphics/CRGBColor.h"

#include <memory>
#include <string>

namespace Zorvik::Graphics {
class IFont;
}

namespace Zorvik::GUI::Widgets {

// A single-line "Edit" control bound to a text value (not owned): it shows the value's text and
// writes what the user typed back (at focus loss and Enter when a character was typed, or at
// each change when change on type is on), the editing bracketed by the value's capture from
// focus to focus loss. A change of the value replaces the control's text.
class CTextEditBoxBase : public CWidget {
public:
    // 75 x 23 with the I-beam cursor until set otherwise.
    CTextEditBoxBase(Core::TIValue<const char*>& value, Core::ICapture& capture);
    ~CTextEditBoxBase() override;

    // The control's text; empty before the window exists.
    const char* GetText();
    // As many characters as the value's text has.
    void SelectAll();
    Core::IEventProvider* GetReturnKeyEvent() { return &m_returnKeyEvent; }
    void SetTextColor(const Graphics::CRGBColor& color);
    void SetTextBackgroundColor(const Graphics::CRGBColor& color);
    void SetBackgroundColor(const Graphics::CRGBColor& color);
    // Keeps a copy of the font.
    void SetFont(const Graphics::IFont& font);
    void SetChangeOnType(bool changeOnType) { m_changeOnType = changeOnType; }
    // Off when the owner holds the value's gesture over the whole edit: the box then brackets
    // nothing of its own, so its focus and Return neither end nor begin one.
    void SetCaptureOnFocus(bool captureOnFocus) { m_captureOnFocus = captureOnFocus; }
    // Read when the window is created.
    void SetShowEdges(bool showEdges) { m_showEdges = showEdges; }
    // Whether the user typed since the last write to the value.
    bool IsModified() const { return m_modified; }

    bool CreateInWidget(IWidget& parent) override;
    void HandleEvent(INativeEvent& event) override;
    Graphics::I2DGraphics* GetGraphics() override { return nullptr; }
    // Redraws, and puts the value's text in the control when they differ.
    void Invalidate() override;
    using CWidget::Invalidate;

private:
    static constexpr Platform::UINT ReflectedCommand = ReflectedMessageBase + Platform::WM_COMMAND;
    static constexpr Platform::UINT ReflectedColorEdit = ReflectedMessageBase + Platform::WM_CTLCOLOREDIT;
    static constexpr Platform::UINT ReflectedColorStatic = ReflectedMessageBase + Platform::WM_CTLCOLORSTATIC;

    void Commit();
    void BeginCapture();
    void EndCapture();
    void DeleteBrush();
    void AnswerColors(INativeEvent& event);

    Core::TIValue<const char*>& m_value;
    Core::ICapture& m_capture;
    Core::TCommand<CTextEditBoxBase, void> m_valueChangedCommand;
    std::string m_text;
    bool m_updating = false;
    bool m_changeOnType = true;
    bool m_captureOnFocus = true;
    bool m_modified = false;
    Core::CEventProvider m_returnKeyEvent;
    Graphics::CRGBColor m_textColor;
    Graphics::CRGBColor m_backgroundColor;
    Graphics::CRGBColor m_textBackgroundColor;
    Platform::HBRUSH m_brush = nullptr;
    std::unique_ptr<Graphics::IFont> m_font;
    bool m_showEdges = true;
};

} // namespace Zorvik::GUI::Widgets
