#pragma once

namespace Zorvik::Graphics {

// How a text sits in a rectangle.
class CTextLayout {
public:
    static constexpr unsigned char kSingleLine = 1;
    static constexpr unsigned char kWordBreak = 2;

    unsigned char flags = kSingleLine;
    // 0 top, 1 centre, 2 bottom.
    int verticalAlignment = 1;
    // 0 left, 1 centre, 2 right.
    int horizontalAlignment = 1;
    // Degrees; positive turns the text counter-clockwise on the screen.
    double angle = 0;
};

} // namespace Zorvik::Graphics
