#include "Zorvik/SkinEngine/CSkinModelCollectionItem.h"

namespace Zorvik::AppEngine {

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel& parent)
    : m_parent(parent),
      m_model(parent.GetTimerProvider(), parent.GetThreadInvoker(), parent.GetCustomPropertyInitFactory(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem() { Disconnect(); }

void CSkinModelCollectionItem::Disconnect()
{
    m_parent.RemoveObjectsOf(m_model);
    m_model.Disconnect();
}

} // namespace Zorvik::AppEngine
