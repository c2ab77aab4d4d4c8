#pragma once

// Small classes for exercising factories: a square is offered under two interfaces, the
// second of which sits at a non-zero offset, so a missing conversion shows.

namespace ZorvikTests {

class IShape {
public:
    static constexpr char InterfaceGUID[] = "{6A1E0B7C-3F55-4B8A-9C1D-2E4F5A6B7C8D}";
    virtual int GetCorners() const = 0;
    virtual ~IShape() = default;
};

class INamed {
public:
    static constexpr char InterfaceGUID[] = "{0B9D2C41-7E3A-4f6b-8A15-C2D3E4F5A6B7}";
    virtual const char* GetName() const = 0;
    virtual ~INamed() = default;
};

class CSquare : public IShape, public INamed {
public:
    static constexpr char ClassGUID[] = "{3C1D8E2F-4A5b-4C6d-9E7F-0A1B2C3D4E5F}";
    static inline int live = 0;

    CSquare() { ++live; }
    ~CSquare() override { --live; }
    int GetCorners() const override { return 4; }
    const char* GetName() const override { return "square"; }
};

class CTriangle : public IShape {
public:
    static constexpr char ClassGUID[] = "{9F8E7D6C-5B4A-4392-8170-6F5E4D3C2B1A}";
    int GetCorners() const override { return 3; }
};

} // namespace ZorvikTests
