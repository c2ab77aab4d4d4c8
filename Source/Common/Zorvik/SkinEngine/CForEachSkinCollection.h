#pragma once

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/SkinEngine/CSkinCollectionBase.h"

#include <string>
#include <vector>

namespace Zorvik::AppEngine {

// The collection of a FOREACH element: one item for each item all its sources have (the
// smallest of their counts), following them as they change. Item i also gets, for each source
// S, the define S + "_" + item name + "_id" = S[i].
class CForEachSkinCollection : public CSkinCollectionBase {
public:
    explicit CForEachSkinCollection(const char* id);
    // Disconnects first: the sources are no longer listened to.
    ~CForEachSkinCollection() override;

    // Not owned; listened to until Disconnect.
    void AddSource(const char* id, DataModel::IConstCollection* collection);
    // The same, as a connect command calls it.
    void AddSourceCollection(const char* id, DataModel::IConstCollection& collection) { AddSource(id, &collection); }
    // The items, then the sources are let go.
    void Disconnect() override;

protected:
    void AddItemDefines(Containers::CNamedAttributes& defines, int index) override;
    bool PreCompileSources() override;

private:
    struct CSource {
        std::string id;
        DataModel::IConstCollection* collection;
    };

    int SmallestSourceCount() const;
    void OnSourceCountChanging(int count);
    void OnSourceChanged();

    std::vector<CSource> m_sources;
    Core::TArgCommand<CForEachSkinCollection, int, void> m_countListener;
    Core::TCommand<CForEachSkinCollection, void> m_changedListener;
};

} // namespace Zorvik::AppEngine
