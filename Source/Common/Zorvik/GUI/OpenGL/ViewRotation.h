#pragma once

#include <array>

// The rotation of a 3-D view as three angles (radians) and as the 4 x 4 matrix handed to GL.
// Element k of a matrix is row k / 4, column k % 4 here; GL reads the same 16 values column by
// column.
namespace Zorvik::GUI::OpenGL {

using CMatrix4 = std::array<float, 16>;

struct CAngles {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Rz . Ry . Rx.
CMatrix4 MakeRotationMatrix(const CAngles& angles);
// The angles that give the matrix back through MakeRotationMatrix (z is 0 at the poles).
CAngles GetRotationAngles(const CMatrix4& matrix);

} // namespace Zorvik::GUI::OpenGL
