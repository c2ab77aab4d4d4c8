#pragma once

namespace Zorvik::AppEngine {

class ICustomActionFactory;

// What a host may add to a model factory before a model file is read: its own action types
// and defines. Nobody destroys a model factory through this interface.
class ICustomAppModel {
public:
    // False when the name is empty or taken; an owned factory is then deleted at once.
    virtual bool AddCustomActionFactory(const char* name, ICustomActionFactory* factory, bool owned) = 0;
    // Replaces an existing value.
    virtual void SetDefine(const char* name, const char* value) = 0;

protected:
    ~ICustomAppModel() = default;
};

} // namespace Zorvik::AppEngine
