/*
 * Finds which pairs of colliders touch or overlap in a step, compares them with the pairs of the
 * step before and calls the enter, stay and exit methods of the behaviours on both sides.
 * FindTriggerPairs and FindCollisionPairs both fill m_Current, so the Diff for one kind has to run
 * before the other find overwrites it. Diff queues events and replaces the stored pair list;
 * Deliver then makes the calls. Pair lists stay sorted by key with one entry a key, because
 * merging and binary search depend on it. Handles are one-based indexes, looked up again during
 * delivery since callbacks can remove colliders.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DWorldInternal.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

// Physics2DWorld: the trigger and collision pairs of a step, their enter / stay / exit and delivery.
namespace Engine {

using namespace Physics2DInternal;

// --- contacts ----------------------------------------------------------------------------------------

// Sorted by key, one entry a pair. Several shapes of one pair touching: the first contact in the library's order
// speaks for the pair (trigger pairs have no contact, so any of their copies will do).
void Physics2DWorld::SortUniquePairs(std::vector<Pair>& pairs) {
    // std::unique keeps the first of each run of equal keys, so the second sort criterion decides
    // which entry survives. Entries (key 7, contact 4) and (key 7, contact 1) sort as 1, 4, and
    // contact 1 is kept.
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.key != b.key ? a.key < b.key : a.contact < b.contact; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                pairs.end());
}

// Notes a body as moved, once a pass. The stamp movedPass makes repeated calls free, and since
// FindTriggerPairs ends by raising m_Pass, old stamps lapse without being cleared. The handle must
// not be 0.
void Physics2DWorld::BodyMoved(uint32_t handle) {
    BodyEntry& entry = m_Bodies[handle - 1];
    if (entry.movedPass == m_Pass) return;
    entry.movedPass = m_Pass;
    m_MovedBodies.push_back(handle);
}

// Does the same for a single collider, for changes that are its own and not its body's. A collider
// may be listed here while its body is in m_MovedBodies too; FindTriggerPairs sorts that out.
void Physics2DWorld::ColliderMoved(uint32_t handle) {
    ColliderEntry& entry = m_Colliders[handle - 1];
    if (entry.movedPass == m_Pass) return;
    entry.movedPass = m_Pass;
    m_MovedColliders.push_back(handle);
}

// A pair whose sides both stayed where they were keeps its state; the others are tested where they are now. The
// pass starts from whichever is fewer, the shapes that moved or the triggers, and asks the broad-phase around
// them, so a step in which nothing moved costs nothing.
void Physics2DWorld::FindTriggerPairs() {
    m_Found.clear();
    size_t movedShapes = 0;
    // A moved body counts as one however many fixtures it has, and a disabled or missing one
    // counts as none. The sum only chooses the side to start from: with 3 moved and 40 triggers
    // the search goes out from the 3, with 40 moved and 3 triggers from the 3 triggers.
    for (uint32_t handle : m_MovedBodies)
        if (const b2Body* body = m_Bodies[handle - 1].body) movedShapes += static_cast<size_t>(body->IsEnabled());
    movedShapes += m_MovedColliders.size();
    if (movedShapes > 0 && movedShapes < m_Triggers.size()) {
        for (uint32_t handle : m_MovedBodies) {
            b2Body* body = m_Bodies[handle - 1].body;
            if (!body || !body->IsEnabled()) continue;
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
                FindTriggersNear(HandleOf(fixture), fixture, true);
        }
        for (uint32_t handle : m_MovedColliders) {
            const ColliderEntry& entry = m_Colliders[handle - 1];
            // The loop above already went through the fixtures of a moved body, so its colliders
            // are passed over here to avoid querying them twice.
            if (!entry.inWorld || (entry.body && m_Bodies[entry.body - 1].movedPass == m_Pass)) continue;
            const b2Body* body = BodyOfEntry(entry);
            if (!body || !body->IsEnabled()) continue;
            for (b2Fixture* fixture : entry.fixtures)
                FindTriggersNear(handle, fixture, true);
        }
    } else if (movedShapes > 0) {
        for (size_t i = 0; i < m_Triggers.size();) {
            const uint32_t handle = m_Triggers[i];
            ColliderEntry& entry = m_Colliders[handle - 1];
            if (!entry.trigger) { // it is no trigger any more
                entry.listedTrigger = false;
                // The last trigger takes the freed place and i is not advanced, so the one swapped
                // in is examined next. The order of m_Triggers carries no meaning, as the pairs
                // are sorted afterwards.
                m_Triggers[i] = m_Triggers.back();
                m_Triggers.pop_back();
                continue;
            }
            ++i;
            const b2Body* body = entry.inWorld ? BodyOfEntry(entry) : nullptr;
            if (!body || !body->IsEnabled()) continue;
            for (b2Fixture* fixture : entry.fixtures)
                FindTriggersNear(handle, fixture, Moved(entry));
        }
    }
    SortUniquePairs(m_Found);
    m_Current.clear();
    size_t found = 0;
    // Merges two sorted lists: the stored pairs with neither side moved, and the pairs just found.
    // With stored keys 3, 7, 9, of which 7 has a moved side, and found keys 5 and 7, the result is
    // 3, 5, 7, 9. Had 7 not been found again it would be absent, and Diff would report its exit.
    for (const Pair& pair : m_TriggerPairs) {
        if (Moved(m_Colliders[pair.a - 1]) || Moved(m_Colliders[pair.b - 1])) continue;
        while (found < m_Found.size() && m_Found[found].key < pair.key)
            m_Current.push_back(m_Found[found++]);
        // The stored entry wins over a found one with the same key, so the key enters m_Current
        // once.
        if (found < m_Found.size() && m_Found[found].key == pair.key) ++found;
        m_Current.push_back(pair);
    }
    m_Current.insert(m_Current.end(), m_Found.begin() + static_cast<std::ptrdiff_t>(found), m_Found.end());
    m_MovedBodies.clear();
    m_MovedColliders.clear();
    // Raised last, because the Moved tests above compare against the current pass. From here on,
    // new calls to BodyMoved and ColliderMoved list their handles afresh.
    ++m_Pass;
}

// Adds to m_Found every pair this fixture forms with the fixtures around it, at least one of the
// two being a sensor. The same pair can be added several times, through several fixtures or
// children or from both sides, which is why the caller removes duplicates. Pass moving as false
// when the collider itself stayed put; then only others that moved are tested. Returning true from
// the visitor means "go on with the next proxy".
void Physics2DWorld::FindTriggersNear(uint32_t handle, b2Fixture* fixture, bool moving) {
    const ColliderEntry& entry = m_Colliders[handle - 1];
    const b2Body* body = fixture->GetBody();
    const b2Transform& xf = body->GetTransform();
    const b2Shape* shape = fixture->GetShape();
    const bool trigger = fixture->IsSensor();
    const bool bodyMoves = IsMoving(entry);
    // Boxes apart by more than a rounding: the shapes are apart, and the distance test can be spared.
    constexpr float Margin = 1e-4f;
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2AABB box;
        shape->ComputeAABB(&box, xf, child);
        QueryBroadPhase(*m_World, box, [&](b2Fixture* other, int32 otherChild) {
            if (!trigger && !other->IsSensor()) return true;
            const uint32_t oh = HandleOf(other);
            // A collider does not trigger itself, and neither do two colliders on one body, since
            // they cannot move relative to each other.
            if (oh == handle || oh == 0 || other->GetBody() == body) return true;
            const ColliderEntry& o = m_Colliders[oh - 1];
            if (!moving && !Moved(o)) return true; // neither moved: the pair keeps its state
            if (!bodyMoves && !IsMoving(o)) return true;
            if (!LayersCollide(entry.layer, o.layer)) return true;
            const b2Transform& otherXf = other->GetBody()->GetTransform();
            // The broad-phase keeps enlarged boxes, so a proxy it reports may still be clear of
            // this shape. The exact box is computed here to drop such cases before the costlier
            // overlap test.
            b2AABB otherBox;
            other->GetShape()->ComputeAABB(&otherBox, otherXf, otherChild);
            if (box.lowerBound.x > otherBox.upperBound.x + Margin ||
                otherBox.lowerBound.x > box.upperBound.x + Margin ||
                box.lowerBound.y > otherBox.upperBound.y + Margin || otherBox.lowerBound.y > box.upperBound.y + Margin)
                return true;
            if (b2TestOverlap(shape, child, other->GetShape(), otherChild, xf, otherXf))
                m_Found.push_back({PairKey(handle, oh), std::min(handle, oh), std::max(handle, oh), 0, -1});
            return true;
        });
    }
}

void Physics2DWorld::FindCollisionPairs() {
    m_Current.clear();
    m_StepContacts.clear();
    for (b2Contact* contact = m_World->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        const uint32_t a = HandleOf(contact->GetFixtureA()), b = HandleOf(contact->GetFixtureB());
        if (a == b || a == 0 || b == 0) continue;
        // The last field is the index the contact is about to get in m_StepContacts, so the pair
        // must be built before the push below. It also lets the sort prefer the earliest contact
        // of a pair.
        m_Current.push_back(
            {PairKey(a, b), std::min(a, b), std::max(a, b), 0, static_cast<int>(m_StepContacts.size())});
        m_StepContacts.push_back(contact);
    }
    SortUniquePairs(m_Current);
}

// Copies what callbacks need out of the library's contact, turned so that it reads from pair.a to
// pair.b. It relies on m_StepContacts from the latest FindCollisionPairs, whose pointers must
// still be alive. A pair without a contact yields an empty capture.
void Physics2DWorld::CaptureContact(const Pair& pair, CapturedContact& out) const {
    out = CapturedContact{};
    if (pair.contact < 0) return;
    b2Contact* contact = m_StepContacts[static_cast<size_t>(pair.contact)];
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The library's normal points from its fixture A to its fixture B, an order unrelated to the
    // handles. If fixture A belongs to pair.b, the normal is negated and the bodies below are
    // exchanged.
    const bool flipped = HandleOf(contact->GetFixtureA()) != pair.a;
    out.normal = FromB2(flipped ? -manifold.normal : manifold.normal);
    out.count = contact->GetManifold()->pointCount;
    for (int i = 0; i < out.count; ++i) {
        out.points[i] = FromB2(manifold.points[i]);
        out.separations[i] = manifold.separations[i];
    }
    const b2Body* bodyA = (flipped ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    const b2Body* bodyB = (flipped ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    // Velocity of b as seen from a, from the bodies' linear velocities alone; spin is left out.
    // For an enter, Diff replaces it where a velocity was recorded as the contact began.
    out.relativeVelocity = FromB2(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
}

// Walks the previous and current pairs together in key order. A key only in the old list is an
// exit, only in the new one an enter, in both a stay: old 2, 5 and new 5, 8 give exit 2, stay 5,
// enter 8. The heard bits record which sides have been told of the enter, so that stays and exits
// go to those sides alone.
void Physics2DWorld::Diff(std::vector<Pair>& previous, bool trigger) {
    m_Next.clear();
    size_t i = 0, j = 0;
    // Enters come in key order, so the velocities the contacts began with are matched by one walk along them (the
    // latest of a pair's wins).
    if (!trigger)
        std::stable_sort(m_BeginVelocities.begin(), m_BeginVelocities.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t begun = 0;
    auto event = [&](Phase phase, const Pair& pair, uint8_t sides) {
        Event e{phase, trigger, pair.a, pair.b, sides, {}};
        if (!trigger && phase != Phase::Exit) {
            CaptureContact(pair, e.contact);
            if (phase == Phase::Enter) {
                while (begun < m_BeginVelocities.size() && m_BeginVelocities[begun].first < pair.key)
                    ++begun;
                while (begun < m_BeginVelocities.size() && m_BeginVelocities[begun].first == pair.key)
                    e.contact.relativeVelocity = m_BeginVelocities[begun++].second;
            }
        }
        m_Events.push_back(e);
    };
    auto heard = [this](const Pair& p) { return HasReceivers(p.a) || HasReceivers(p.b); };
    while (i < previous.size() || j < m_Current.size()) {
        if (j == m_Current.size() || (i < previous.size() && previous[i].key < m_Current[j].key)) {
            const Pair& gone = previous[i++];
            if (gone.heard && heard(gone)) event(Phase::Exit, gone, gone.heard);
        } else if (i == previous.size() || m_Current[j].key < previous[i].key) {
            Pair fresh = m_Current[j++];
            if (heard(fresh)) {
                fresh.heard = 0; // set side by side as the enter is delivered
                event(Phase::Enter, fresh, BothSides);
            } else {
                // Nobody listens yet, so no enter is queued, but both sides count as told. A
                // behaviour added while the pair still touches then gets stays and the exit
                // without an enter.
                fresh.heard = BothSides;
            }
            m_Next.push_back(fresh);
        } else {
            Pair kept = m_Current[j++];
            kept.heard = previous[i++].heard;
            if (kept.heard && heard(kept)) event(Phase::Stay, kept, kept.heard);
            m_Next.push_back(kept);
        }
    }
    // The new list has to be in place before delivery, because DeliverEvent looks up each entering
    // pair in it. The old storage goes to m_Next for reuse.
    previous.swap(m_Next);
}

// Rebuilds the two lists of behaviours that hear this collider's events: those on its own object
// and those on the object of its rigidbody. Colliders and rigidbodies are left out although they
// are components too. If the collider is gone, both lists stay empty and the answer is false.
bool Physics2DWorld::ListReceivers(uint32_t handle) {
    ColliderEntry& entry = m_Colliders[handle - 1];
    entry.receiversStale = false;
    entry.own.clear();
    entry.attached.clear();
    Collider2D* collider = entry.collider.Get();
    if (!collider) return entry.heard = false;
    GameObject* object = collider->GetGameObject();
    GameObject* bodyObject = nullptr;
    if (entry.body)
        if (Rigidbody2D* rigidbody = m_Bodies[entry.body - 1].rigidbody.Get()) bodyObject = rigidbody->GetGameObject();
    auto list = [](std::vector<Ref<Behaviour>>& out, GameObject* from) {
        for (const auto& component : from->Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (!behaviour || dynamic_cast<Collider2D*>(behaviour) || dynamic_cast<Rigidbody2D*>(behaviour)) continue;
            out.emplace_back(behaviour);
        }
    };
    list(entry.own, object);
    // When collider and rigidbody share one object, its behaviours are in the first list already;
    // listing them again would call each twice.
    if (bodyObject && bodyObject != object) list(entry.attached, bodyObject);
    return entry.heard = !entry.own.empty() || !entry.attached.empty();
}

void Physics2DWorld::ReceiversChanged(GameObject* object) {
    for (const auto& component : object->Components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(component.get())) {
            if (ColliderEntry* entry = Entry(collider)) entry->receiversStale = true;
        } else if (auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get())) {
            // A rigidbody's object hears for all colliders attached to it, including those on
            // other objects, so their lists go stale as well.
            if (const BodyEntry* entry = Entry(rigidbody))
                for (uint32_t handle : entry->colliders)
                    m_Colliders[handle - 1].receiversStale = true;
        }
    }
}

void Physics2DWorld::Deliver(std::vector<Event>& events) {
    if (events.empty()) return;
    std::vector<Event> batch;
    // The events are moved to a local vector first, so that a callback which queues new events
    // does not change the one being walked.
    batch.swap(events);
    std::stable_sort(batch.begin(), batch.end(), [](const Event& a, const Event& b) { return a.phase < b.phase; });
    for (const Event& event : batch)
        DeliverEvent(event, false);
    batch.clear();
    if (events.empty()) events.swap(batch); // keep the capacity
}

void Physics2DWorld::DeliverEvent(const Event& event, bool skipInactive) {
    for (uint8_t side : {SideA, SideB}) {
        if (!(event.sides & side)) continue;
        if (event.phase == Phase::Enter) {
            auto& pairs = event.trigger ? m_TriggerPairs : m_CollisionPairs;
            const uint64_t key = PairKey(event.a, event.b);
            // Looked up anew for each side, since the first side's callback may have removed the
            // pair. Suppose a's enter destroys b: ExitPairsOf sends the exit to a, whose bit is
            // set, and erases the pair; b's turn then ends here.
            auto it =
                std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
            if (it == pairs.end() || it->key != key) return; // one of them went during an earlier callback
            // Set before the call, so that a pair ended from inside this very callback still gives
            // this side its exit.
            it->heard |= side;
        }
        if (side == SideA)
            DeliverSide(event.a, event.b, event, false, skipInactive);
        else
            DeliverSide(event.b, event.a, event, true, skipInactive);
    }
}

void Physics2DWorld::DeliverSide(uint32_t self, uint32_t other, const Event& event, bool flip, bool skipInactive) {
    const Ref<Collider2D> selfRef = m_Colliders[self - 1].collider;
    const Ref<Collider2D> otherRef = m_Colliders[other - 1].collider;
    if (!selfRef || !otherRef) return;
    HasReceivers(self);
    Collision2D collision;
    if (!event.trigger) {
        collision.collider = otherRef.Get();
        collision.otherCollider = selfRef.Get();
        collision.rigidbody = AttachedRigidbody(otherRef.Get());
        collision.otherRigidbody = AttachedRigidbody(selfRef.Get());
        // The capture reads from a to b; each receiver gets the view from its own side. If b moves
        // at (2, 0) and a rests, a is told (2, 0) and b (-2, 0). The normal is turned to point
        // from the other collider towards the receiver's.
        collision.relativeVelocity = flip ? -event.contact.relativeVelocity : event.contact.relativeVelocity;
        collision.contactCount = event.contact.count;
        const Vector2 normal = flip ? event.contact.normal : -event.contact.normal;
        for (int i = 0; i < event.contact.count; ++i)
            collision.contacts[static_cast<size_t>(i)] = {event.contact.points[i], normal,
                                                          event.contact.separations[i]};
    }
    for (int list = 0; list < 2; ++list) {
        for (size_t i = 0;; ++i) {
            // Checked before every call, as the previous callback may have destroyed either
            // collider or let the handle pass to another one. The receiver list is fetched again
            // for the same reason: a reference kept across a callback could dangle.
            if (!selfRef || !otherRef || m_Colliders[self - 1].collider.Get() != selfRef.Get()) return;
            const auto& receivers = list == 0 ? m_Colliders[self - 1].own : m_Colliders[self - 1].attached;
            if (i >= receivers.size()) break;
            Behaviour* receiver = receivers[i].Get();
            if (!receiver || !receiver->m_Awoken) continue;
            if (skipInactive && !receiver->GetGameObject()->ActiveInHierarchy()) continue;
            Collider2D* otherCollider = otherRef.Get();
            try {
                switch (event.phase) {
                    case Phase::Enter:
                        if (event.trigger)
                            receiver->OnTriggerEnter2D(otherCollider);
                        else
                            receiver->OnCollisionEnter2D(collision);
                        break;
                    case Phase::Stay:
                        if (event.trigger)
                            receiver->OnTriggerStay2D(otherCollider);
                        else
                            receiver->OnCollisionStay2D(collision);
                        break;
                    case Phase::Exit:
                        if (event.trigger)
                            receiver->OnTriggerExit2D(otherCollider);
                        else
                            receiver->OnCollisionExit2D(collision);
                        break;
                }
            } catch (...) {
                // One receiver's exception is logged and the remaining receivers are still called.
                Log::Exception(std::current_exception(), receiver);
            }
        }
    }
}

// Ends every pair of one collider at once. Exits are collected and the pairs erased before any
// callback runs, so callbacks see lists without this collider and cannot disturb the loop. A pair
// whose enter was not yet delivered has no heard bits and gets no exit. Erasing keeps the sort
// order.
void Physics2DWorld::ExitPairsOf(uint32_t handle) {
    std::vector<Event> exits;
    for (int list = 0; list < 2; ++list) {
        auto& pairs = list == 0 ? m_TriggerPairs : m_CollisionPairs;
        for (const Pair& pair : pairs)
            if ((pair.a == handle || pair.b == handle) && pair.heard)
                exits.push_back({Phase::Exit, list == 0, pair.a, pair.b, pair.heard, {}});
        std::erase_if(pairs, [handle](const Pair& p) { return p.a == handle || p.b == handle; });
    }
    // The collider goes now, so its exits cannot wait for the next step; objects being destroyed hear none.
    for (const Event& event : exits)
        DeliverEvent(event, true);
}

} // namespace Engine
