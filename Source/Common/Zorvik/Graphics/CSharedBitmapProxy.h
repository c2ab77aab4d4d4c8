#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Graphics/IBitmap.h"

namespace Zorvik::Graphics {

// Holders of one share of another manager's bitmap: they share a record with that share and
// a plain holder count (holders live on the user-interface thread). The last holder gives the
// share back. Every bitmap operation goes to the wrapped bitmap.
class CSharedBitmapProxy : public virtual ISharedBitmap {
public:
    // Takes ownership of the share.
    explicit CSharedBitmapProxy(ISharedBitmap* share);
    ~CSharedBitmapProxy() override;
    CSharedBitmapProxy(const CSharedBitmapProxy&) = delete;
    CSharedBitmapProxy& operator=(const CSharedBitmapProxy&) = delete;

    Platform::HBITMAP GetNativeHandle() const override { return m_record->wrapped->GetNativeHandle(); }
    Core::C2DSize GetSize() const override { return m_record->wrapped->GetSize(); }
    int GetBitsPerPixel() const override { return m_record->wrapped->GetBitsPerPixel(); }
    const void* GetBits() const override { return Wrapped().GetBits(); }
    void* GetBits() override { return m_record->wrapped->GetBits(); }
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) const override
    {
        return Wrapped().CreateDrawSurface(reference);
    }
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) override
    {
        return m_record->wrapped->CreateDrawSurface(reference);
    }
    void Clear() override { m_record->wrapped->Clear(); }
    ISharedImage* CreateImage() const override { return m_record->wrapped->CreateImage(); }
    IRGBPixelAccess* CreatePixelAccess() const override { return Wrapped().CreatePixelAccess(); }
    IRGBPixelAccess* CreatePixelAccess() override { return m_record->wrapped->CreatePixelAccess(); }

    ISharedBitmap* Share() const override;
    ISharedBitmap* Share() override;
    int GetShareCount() const override { return m_record->count; }

private:
    struct CRecord {
        Core::CEventProvider sharedEvent;
        ISharedBitmap* wrapped;
        int count;
    };

    explicit CSharedBitmapProxy(CRecord* record);
    const ISharedBitmap& Wrapped() const { return *m_record->wrapped; }

    CRecord* m_record;
};

} // namespace Zorvik::Graphics
