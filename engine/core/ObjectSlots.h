#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Object;

// The table behind Ref<T>: every live engine object holds one slot, and a slot remembers the unique id of
// the object in it. Ids are never reused (not even by a later engine instance), so a ref to a destroyed
// object reads as null even when its slot or its address holds another object now.
class ObjectSlots {
public:
    struct Slot {
        Object* object = nullptr;
        uint64_t id = 0;
    };

    ObjectSlots();
    ~ObjectSlots();
    ObjectSlots(const ObjectSlots&) = delete;
    ObjectSlots& operator=(const ObjectSlots&) = delete;

    static Object* Lookup(uint32_t slot, uint64_t id) {
        if (id == 0 || !s_Current || slot >= s_Current->m_Slots.size()) return nullptr;
        const Slot& entry = s_Current->m_Slots[slot];
        return entry.id == id ? entry.object : nullptr;
    }
    static void IdentityOf(const Object* object, uint32_t& slot, uint64_t& id);
    // During an instantiation: when (slot, id) names an object of the copied tree, point it at the clone.
    static bool RemapForClone(uint32_t& slot, uint64_t& id);

    // Used by Object's constructors and destructor.
    void Register(Object* object, uint32_t& slot, uint64_t& id);
    void Unregister(uint32_t slot, uint64_t id);

    // Instantiation: reserve the identities of the clones before they are constructed, so refs copied with
    // the components can already point at them.
    void BeginClone();
    void ReserveClone(uint64_t sourceId);
    void EndClone();

    size_t LiveCount() const { return m_Slots.size() - m_Free.size() - 1; }
    static ObjectSlots* Current() { return s_Current; }

private:
    struct Reserved {
        uint32_t slot;
        uint64_t id;
    };
    uint32_t AllocateSlot();

    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_Free;
    std::unordered_map<uint64_t, Reserved> m_CloneMap;
    bool m_Cloning = false;
    ObjectSlots* m_Previous = nullptr;

    static inline ObjectSlots* s_Current = nullptr;
};

} // namespace Engine
