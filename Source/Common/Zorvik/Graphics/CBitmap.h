#pragma once

#include "Zorvik/Graphics/IBitmap.h"

namespace Zorvik::Graphics {

class CSharedHandleRecord;

// One holder of a native bitmap.
class CBitmap : public virtual IBitmap {
public:
    // Owns the handle; a null handle makes an empty bitmap.
    explicit CBitmap(Platform::HBITMAP bitmap = nullptr);
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // Leaves the current record to its other holders and wraps the handle in a new one.
    virtual void Attach(Platform::HBITMAP bitmap);

    Platform::HBITMAP GetNativeHandle() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetBits() const override;
    void* GetBits() override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) const override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) override;
    void Clear() override;
    ISharedImage* CreateImage() const override;
    IRGBPixelAccess* CreatePixelAccess() const override;
    IRGBPixelAccess* CreatePixelAccess() override;

protected:
    // Takes a share of an existing record.
    explicit CBitmap(CSharedHandleRecord* record);
    CSharedHandleRecord* GetRecord() const { return m_record; }

private:
    CSharedHandleRecord* m_record;
};

// A holder that hands out further holders of the same native bitmap.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap {
public:
    explicit CSharedBitmap(Platform::HBITMAP bitmap = nullptr) : CBitmap(bitmap) {}
    explicit CSharedBitmap(CSharedHandleRecord* record) : CBitmap(record) {}

    ISharedBitmap* Share() const override;
    ISharedBitmap* Share() override;
    int GetShareCount() const override;
};

} // namespace Zorvik::Graphics
