/*
 * Builds a rotation matrix from three angles and recovers angles from such a matrix.
 * MakeRotationMatrix fills one matrix per axis and multiplies them; GetRotationAngles reads sines
 * and cosines back out of single elements, so the two must agree on the product's order and signs.
 */
#include "Zorvik/GUI/OpenGL/ViewRotation.h"

#include <cmath>

namespace Zorvik::GUI::OpenGL {

namespace {

CMatrix4 Identity()
{
    CMatrix4 m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

CMatrix4 Multiply(const CMatrix4& a, const CMatrix4& b)
{
    CMatrix4 product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + column];
            product[row * 4 + column] = sum;
        }
    return product;
}

} // namespace

CMatrix4 MakeRotationMatrix(const CAngles& angles)
{
    CMatrix4 rx = Identity();
    rx[5] = std::cos(angles.x);
    rx[6] = -std::sin(angles.x);
    rx[9] = std::sin(angles.x);
    rx[10] = std::cos(angles.x);
    CMatrix4 ry = Identity();
    ry[0] = std::cos(angles.y);
    ry[2] = std::sin(angles.y);
    ry[8] = -std::sin(angles.y);
    ry[10] = std::cos(angles.y);
    CMatrix4 rz = Identity();
    rz[0] = std::cos(angles.z);
    rz[1] = -std::sin(angles.z);
    rz[4] = std::sin(angles.z);
    rz[5] = std::cos(angles.z);
    // With column vectors the x turn acts first, then y, then z. Element 8 of this product is -sin
    // y, which the reverse path starts from.
    return Multiply(rz, Multiply(ry, rx));
}

CAngles GetRotationAngles(const CMatrix4& a)
{
    CAngles angles;
    // Away from the poles cos y is not zero, so elements 9 and 10 still hold x, and 4 and 0 hold
    // z.
    if (a[8] != -1.0f && a[8] != 1.0f && !std::isnan(a[8])) {
        // asin gives y between minus and plus a quarter turn: an angle of 2 comes back as about
        // 1.14, with x and z changed to match.
        angles.y = -std::asin(a[8]);
        // Elements 0, 4, 9 and 10 carry the factor cos y; g cancels its sign so that atan2 picks
        // the right quadrant.
        const float g = std::cos(angles.y) >= 0.0f ? 1.0f : -1.0f;
        angles.x = std::atan2(g * a[9], g * a[10]);
        angles.z = std::atan2(g * a[4], g * a[0]);
        return angles;
    }
    // At a quarter turn about y only Ry . Rx remains (z is 0): there element 1 is sin y sin x
    // and element 2 sin y cos x, with sin y = -a[8].
    const float sinY = -a[8];
    angles.y = sinY * static_cast<float>(M_PI / 2.0);
    angles.x = std::atan2(sinY * a[1], sinY * a[2]);
    angles.z = 0.0f;
    return angles;
}

} // namespace Zorvik::GUI::OpenGL
