/*
 * Ties a child model to its parent: the parent's timers reach the model through a closable gate,
 * built first, and Disconnect undoes the tie.
 */
#include "Zorvik/SkinEngine/CSkinModelCollectionItem.h"

namespace Zorvik::AppEngine {

namespace {

std::unique_ptr<System::CClosableTimerProvider> GateOf(System::ITimerProvider* timers)
{
    return timers != nullptr ? std::make_unique<System::CClosableTimerProvider>(*timers) : nullptr;
}

} // namespace

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel& parent)
    : m_parent(parent), m_timers(GateOf(parent.GetTimerProvider())),
      m_model(m_timers.get(), parent.GetThreadInvoker(), parent.GetCustomPropertyInitFactory(), nullptr)
{
}

CSkinModelCollectionItem::~CSkinModelCollectionItem() { Disconnect(); }

// May run twice, from the factory and again from the destructor, so each step has to bear
// repetition.
void CSkinModelCollectionItem::Disconnect()
{
    m_parent.RemoveObjectsOf(m_model);
    m_model.Disconnect();
    if (m_timers != nullptr)
        m_timers->Close();
}

} // namespace Zorvik::AppEngine
