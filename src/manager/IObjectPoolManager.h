#pragma once

#include <string_view>
#include <typeindex>

class ObjectPool;

namespace Quorvel::Manager {

// Where code finds a pool: by the type of the poolable component its template carries, or by the
// name of the pool's object. Lookups answer nullptr when nothing is registered under the key.
class IObjectPoolManager {
public:
    virtual ~IObjectPoolManager() = default;

    virtual ObjectPool* GetObjectPool(std::type_index type) const = 0;
    virtual ObjectPool* GetObjectPool(std::string_view name) const = 0;
    // Checks every pool and cleans and refills those with a faulty idle instance.
    virtual void CheckObjectPoolsIntegrity() = 0;
};

} // namespace Quorvel::Manager
