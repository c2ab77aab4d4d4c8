/*
 * Stands in for a metadata factory in tests that watch copying and release: the tag tells which
 * original a copy came from, and the shared count tells how many copies are still alive.
 */
#pragma once

#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"

// Metadata that creates nothing and counts the live copies, so tests see clones and releases.
class CFakeMetadata : public virtual Zorvik::Runtime::IClonableNamedObjectsFactory {
public:
    explicit CFakeMetadata(int tag) : tag(tag) { ++alive; }
    CFakeMetadata(const CFakeMetadata& other) : IClonableNamedObjectsFactory(other), tag(other.tag) { ++alive; }
    ~CFakeMetadata() override { --alive; }

    void* CreateObject(const char*, const char*) override { return nullptr; }
    bool DeleteObject(void*, const char*) override { return false; }
    Zorvik::Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override { return nullptr; }
    IClonableNamedObjectsFactory* Clone() const override { return new CFakeMetadata(*this); }

    static int TagOf(const Zorvik::Runtime::IClonableNamedObjectsFactory* metadata)
    {
        // A cast from a virtual base must be dynamic. It gives null for a null pointer or another
        // factory type, and both answer -1.
        auto* fake = dynamic_cast<const CFakeMetadata*>(metadata);
        return fake != nullptr ? fake->tag : -1;
    }

    int tag;
    // Shared by all instances, so it returns to an earlier value only once the copies made since
    // are deleted.
    static inline int alive = 0;
};
