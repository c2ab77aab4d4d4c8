#pragma once

#include "Zorvik/Graphics/IImage.h"

namespace Zorvik::Graphics {

class CSharedHandleRecord;

// A holder of a native bitmap that does not draw: it only keeps the bitmap alive and
// describes it.
class CImage : public virtual IImage {
public:
    // Takes a share of the record.
    explicit CImage(CSharedHandleRecord* record);
    // A new record that owns the bitmap.
    explicit CImage(Platform::HBITMAP bitmap);
    ~CImage() override;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    Platform::HBITMAP GetNativeHandle() const override;
    Platform::HBITMAP GetNativeHandle() override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;

protected:
    CSharedHandleRecord* GetRecord() const { return m_record; }

private:
    CSharedHandleRecord* m_record;
};

class CSharedImage : public CImage, public virtual ISharedImage {
public:
    explicit CSharedImage(CSharedHandleRecord* record) : CImage(record) {}
    explicit CSharedImage(Platform::HBITMAP bitmap) : CImage(bitmap) {}

    ISharedImage* Share() const override;
    ISharedImage* Share() override;
    int GetShareCount() const override;
};

} // namespace Zorvik::Graphics
