/*
 * Gives each engine object a slot and a unique id, and takes the slot back when the object goes.
 * An instantiation runs BeginClone, a ReserveClone for each source, the construction of the clones
 * through Register, then EndClone. Tables nest: a new one becomes current and remembers the table
 * before it.
 */
#include "engine/core/ObjectSlots.h"

#include "engine/core/Object.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<uint64_t> g_NextId{1};
}

ObjectSlots::ObjectSlots() {
    m_Slots.push_back({}); // slot 0 is never used, so a default Ref names nothing
    m_Previous = s_Current;
    s_Current = this;
}

ObjectSlots::~ObjectSlots() {
    // Steps back to the earlier table just when this one is still current, so a newer table stays
    // in place.
    if (s_Current == this) s_Current = m_Previous;
}

void ObjectSlots::IdentityOf(const Object* object, uint32_t& slot, uint64_t& id) {
    slot = object->m_Slot;
    id = object->m_Id;
}

bool ObjectSlots::RemapForClone(uint32_t& slot, uint64_t& id) {
    if (!s_Current || !s_Current->m_Cloning) return false;
    // Ids outside the copied tree aren't in the map, so refs to them stay as they are.
    auto it = s_Current->m_CloneMap.find(id);
    if (it == s_Current->m_CloneMap.end()) return false;
    slot = it->second.slot;
    id = it->second.id;
    return true;
}

uint32_t ObjectSlots::AllocateSlot() {
    if (!m_Free.empty()) {
        uint32_t slot = m_Free.back();
        m_Free.pop_back();
        return slot;
    }
    m_Slots.push_back({});
    return static_cast<uint32_t>(m_Slots.size() - 1);
}

void ObjectSlots::Register(Object* object, uint32_t& slot, uint64_t& id) {
    if (m_Cloning && object->m_CloneSourceId != 0) {
        auto it = m_CloneMap.find(object->m_CloneSourceId);
        // A reservation is used once: a second object with the same source id finds the slot
        // filled and gets a fresh identity below.
        if (it != m_CloneMap.end() && m_Slots[it->second.slot].object == nullptr) {
            slot = it->second.slot;
            id = it->second.id;
            m_Slots[slot].object = object;
            return;
        }
    }
    slot = AllocateSlot();
    id = g_NextId.fetch_add(1);
    m_Slots[slot] = {object, id};
}

void ObjectSlots::Unregister(uint32_t slot, uint64_t id) {
    // The id must match, so a stale pair can't free a slot that another object holds now.
    if (slot == 0 || slot >= m_Slots.size() || m_Slots[slot].id != id) return;
    m_Slots[slot] = {};
    m_Free.push_back(slot);
}

void ObjectSlots::BeginClone() {
    m_CloneMap.clear();
    m_Cloning = true;
}

void ObjectSlots::ReserveClone(uint64_t sourceId) {
    uint32_t slot = AllocateSlot();
    uint64_t id = g_NextId.fetch_add(1);
    m_Slots[slot] = {nullptr, id};
    m_CloneMap[sourceId] = {slot, id};
}

void ObjectSlots::EndClone() {
    // A reserved identity whose clone was never constructed goes back to the table.
    for (auto& [source, reserved] : m_CloneMap) {
        if (m_Slots[reserved.slot].object == nullptr) Unregister(reserved.slot, reserved.id);
    }
    m_CloneMap.clear();
    m_Cloning = false;
}

} // namespace Engine
