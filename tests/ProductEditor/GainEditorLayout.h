#pragma once

// Where the Gain example's skin (examples/Gain/Skins/default.xml) puts what the tests look at, in
// pixels of the editor.
namespace GainEditorLayout {

constexpr int kWidth = 380, kHeight = 232;
// The knob's column (at 82, 70) holds its label, the knob (72 pixels, at 12, 20) and its value
// box below.
constexpr int kKnobCentreX = 82 + 12 + 36, kKnobCentreY = 70 + 20 + 36;
constexpr int kLabelCentreX = 82 + 48, kLabelCentreY = 70 + 8;
constexpr int kValueCentreX = 82 + 4 + 44, kValueCentreY = 70 + 100 + 11;
// The meter of -60..0 dB and the peak-hold marker over it, the clip light above them.
constexpr int kMeterX = 284, kMeterY = 62, kMeterWidth = 14, kMeterHeight = 150;
constexpr int kClipX = 284, kClipY = 48;

// The pixel row of a level on the meter.
constexpr int MeterRow(double decibels)
{
    return kMeterY + kMeterHeight - static_cast<int>(kMeterHeight * (decibels + 60.0) / 60.0);
}

} // namespace GainEditorLayout
