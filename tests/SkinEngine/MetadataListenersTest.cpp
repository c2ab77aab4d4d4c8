/*
 * Checks that commands connected to a description's metadata run once for each stored value, and
 * no longer once the model they were connected through is destroyed.
 */
#include "Zorvik/SkinEngine/MetadataListeners.h"

#include "NotificationCounter.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"
#include "Zorvik/SkinEngine/CSkinModel.h"

#include <gtest/gtest.h>

namespace {

using namespace Zorvik;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CMTSharedMetadata;

TEST(ConnectMetadataListeners, StoredValuesReachTheCommandsUntilTheModelGoes)
{
    CMTSharedMetadata metadata;
    // Setting the item before the metadata is handed over means the clone has a "locked" item to
    // find.
    metadata.SetLockedItem(false);
    CCaptureParam param;
    param.GetWritableInfo().SetMetadata(&metadata);
    // The description keeps a clone: its item is written through the description's metadata.
    DataModel::TMetadataItem<DataModel::Objects::ICaptureParam> locked(param.GetInfo().GetMetadata(), "locked");
    ASSERT_TRUE(locked);
    CNotificationCounter first;
    CNotificationCounter second;
    {
        // The inner scope ends the model's life before that of the param and the commands.
        AppEngine::CSkinModel model(nullptr, nullptr, nullptr, nullptr);
        AppEngine::ConnectMetadataListeners(model, param.GetInfo(), &first, &second);
        locked->SetValue(1.0);
        EXPECT_EQ(first.count, 1);
        EXPECT_EQ(second.count, 1);
    }
    // The item still accepts values, but both counts must stay at 1.
    locked->SetValue(0.0);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
}

} // namespace
