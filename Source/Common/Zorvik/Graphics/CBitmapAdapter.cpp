#include "Zorvik/Graphics/CBitmapAdapter.h"

#include "Zorvik/Graphics/CSharedHandleRecord.h"

namespace Zorvik::Graphics {

Platform::HBITMAP CBitmapAdapter::Detach()
{
    auto bitmap = static_cast<Platform::HBITMAP>(GetRecord()->GetHandle());
    GetRecord()->SetHandle(nullptr);
    return bitmap;
}

void CBitmapAdapter::ClearOwnership()
{
    GetRecord()->ClearOwnership();
}

} // namespace Zorvik::Graphics
