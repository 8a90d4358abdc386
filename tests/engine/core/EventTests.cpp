/*
 * Exercises the subscription list behind Event: the order of calls, the ways to subscribe (a plain
 * callable, an owner with a member, a sink), and what happens when handlers change or destroy the
 * list during a raise. Handlers leave marks in a shared log or counter, which is compared with the
 * expected calls, while Count and Valid show whether the bookkeeping agrees. The first group needs
 * no engine; the second runs in the engine fixture, as it has listeners that are components and
 * can be destroyed while still subscribed.
 */
#include "EngineTest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScopedConnection.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Event;
using Engine::EventConnection;
using Engine::ScopedConnection;

// Records which handlers ran, in order.
struct Calls {
    std::vector<std::string> names;
    // The comma goes in front of a name once there is text, so no handlers give "" and two give
    // "a,b".
    std::string Joined() const {
        std::string out;
        for (const auto& name : names)
            out += (out.empty() ? "" : ",") + name;
        return out;
    }
};

// A plain listener that is no engine object, so whoever subscribes it must keep it alive or remove
// it.
struct Listener {
    Calls* calls = nullptr;
    std::string name;
    int total = 0;
    void OnValue(int value) {
        total += value;
        calls->names.push_back(name);
    }
    // The added "c" tells this handler from OnValue in the log: "one" against "onec".
    void OnValueConst(int) const { calls->names.push_back(name + "c"); }
};

// Inherits OnValue without redeclaring it, so &DerivedListener::OnValue has the type of a Listener
// member while the owner is a DerivedListener.
struct DerivedListener : Listener {};

TEST(Event, RaiseCallsHandlersInOrderWithArguments) {
    Event<int, const std::string&> event;
    std::string log;
    event.Add([&](int n, const std::string& s) { log += s + std::to_string(n); });
    event.Add([&](int n, const std::string& s) { log += s + std::to_string(n * 2); });
    EXPECT_EQ(event.Count(), 2u);
    event.Raise(3, "x");
    EXPECT_EQ(log, "x3x6");

    Event<> empty;
    EXPECT_TRUE(empty.Empty());
    // Raising with no handlers must simply return.
    empty.Raise();
}

TEST(Event, HandlerMayRemoveItselfDuringRaise) {
    Event<> event;
    Calls calls;
    // Declared before the handler is added, because the handler captures it by reference and reads
    // it only during the raise, when Add has already filled it in.
    EventConnection self;
    self = event.Add([&] {
        calls.names.push_back("self");
        EXPECT_TRUE(event.Remove(self));
    });
    event.Add([&] { calls.names.push_back("after"); });
    event.Raise();
    event.Raise();
    // "self" appears once and "after" twice: removing the running handler must neither skip its
    // neighbour nor let it run in the second raise.
    EXPECT_EQ(calls.Joined(), "self,after,after");
    EXPECT_FALSE(self.Valid());
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, HandlerRemovedByAnEarlierOneIsNotCalledInThatRaise) {
    Event<> event;
    Calls calls;
    auto listener = std::make_unique<int>(0);
    EventConnection later;
    event.Add([&] {
        calls.names.push_back("first");
        later.Disconnect();
        listener.reset(); // the later handler's target dies mid-raise
    });
    // Dereferences the pointer that the first handler has reset, so calling it after its removal
    // would be a null access and not just an extra log entry.
    later = event.Add([&] { calls.names.push_back(std::to_string(*listener)); });
    event.Raise();
    EXPECT_EQ(calls.Joined(), "first");
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, HandlerAddedDuringRaiseWaitsForTheNextRaise) {
    Event<> event;
    Calls calls;
    bool added = false;
    event.Add([&] {
        calls.names.push_back("adder");
        if (!added) {
            added = true;
            // Enough additions to move the slot storage while this handler runs.
            for (int i = 0; i < 32; ++i)
                event.Add([] {});
            // Still uses captures after the 32 additions; they would dangle if growing the storage
            // moved or freed the handler that is running.
            event.Add([&] { calls.names.push_back("new"); });
        }
    });
    event.Raise();
    EXPECT_EQ(calls.Joined(), "adder");
    // The flag is set by now, so the adder subscribes nothing more and only "new" joins the log;
    // the 32 empty handlers leave no mark.
    event.Raise();
    EXPECT_EQ(calls.Joined(), "adder,adder,new");
}

TEST(Event, NestedRaiseSeesRemovalsOfTheOuterOne) {
    Event<int> event;
    Calls calls;
    EventConnection last;
    event.Add([&](int depth) {
        calls.names.push_back("a" + std::to_string(depth));
        // Raises again only at depth 0, which limits the nesting to one inner raise.
        if (depth == 0) event.Raise(1);
    });
    event.Add([&](int depth) {
        calls.names.push_back("b" + std::to_string(depth));
        if (depth == 1) last.Disconnect();
    });
    last = event.Add([&](int depth) { calls.names.push_back("c" + std::to_string(depth)); });
    event.Raise(0);
    // The inner raise runs a1 and b1, and b1 removes the last handler. It is then skipped twice:
    // by the inner raise and by the outer one, which goes on with b0.
    EXPECT_EQ(calls.Joined(), "a0,a1,b1,b0");
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, OwnerAndMemberRegistrations) {
    Event<int> event;
    Calls calls;
    Listener one{&calls, "one"};
    Listener two{&calls, "two"};
    DerivedListener derived;
    derived.calls = &calls;
    derived.name = "derived";

    event.Add(&one, &Listener::OnValue);
    event.Add([&](int) { calls.names.push_back("lambda"); });
    event.Add(&two, &Listener::OnValue);
    // A second registration of the same owner and member is kept as its own entry, not merged with
    // the first.
    event.Add(&one, &Listener::OnValue);
    event.Add(&one, &Listener::OnValueConst);
    event.Add(&derived, &DerivedListener::OnValue);
    const Listener& constTwo = two;
    // A const owner can subscribe with a const member.
    event.Add(&constTwo, &Listener::OnValueConst);

    // Removes the last registration of exactly that owner and member.
    EXPECT_TRUE(event.Remove(&one, &Listener::OnValue));
    event.Raise(1);
    // "one" still leads the list, so the later of its two OnValue entries was removed; removing
    // the first would have put it after "two". OnValueConst of the same owner stays.
    EXPECT_EQ(calls.Joined(), "one,lambda,two,onec,derived,twoc");

    calls.names.clear();
    event.RemoveAll(&one);
    // Null does not stand for handlers without an owner: the lambda, added without one, is still
    // called below.
    event.RemoveAll(nullptr);
    EXPECT_FALSE(event.Remove(&one, &Listener::OnValue));
    event.Raise(1);
    EXPECT_EQ(calls.Joined(), "lambda,two,derived,twoc");
    // One from each of the two raises; OnValueConst does not add to the total.
    EXPECT_EQ(two.total, 2);

    const int tag = 0;
    // With a callable the owner is only a key for removal, so the address of a const int will do.
    event.Add(&tag, [&](int) { calls.names.push_back("tagged"); });
    event.RemoveAll(&tag);
    event.Clear();
    EXPECT_TRUE(event.Empty());

    // An empty function or a null owner is refused on adding, where the mistake is made, and not
    // at a later raise.
    EXPECT_THROW(event.Add(std::function<void(int)>()), Engine::ArgumentNullException);
    EXPECT_THROW(event.Add(static_cast<Listener*>(nullptr), &Listener::OnValue), Engine::ArgumentNullException);
}

TEST(Event, ConnectionsBelongToTheirEvent) {
    Event<> a;
    Event<> b;
    EventConnection connection = a.Add([] {});
    EventConnection copy = connection;
    // A connection is only good for the event that issued it; the failed attempt leaves the
    // subscription in place.
    EXPECT_FALSE(b.Remove(connection));
    EXPECT_TRUE(copy.Valid());
    EXPECT_TRUE(a.Remove(connection));
    EXPECT_FALSE(a.Remove(connection));
    // Copies refer to one subscription, so removing it through one connection ends the others too.
    EXPECT_FALSE(copy.Valid());
    EXPECT_FALSE(EventConnection().Valid());
}

TEST(Event, CopyGivesAnEmptyEventAndMoveKeepsSubscriptions) {
    int calls = 0;
    Event<> original;
    EventConnection connection = original.Add([&] { ++calls; });

    Event<> copy(original);
    EXPECT_TRUE(copy.Empty());
    copy.Raise();
    EXPECT_EQ(calls, 0);

    Event<> assigned;
    // Adds 100 so that a call of this handler could not be mistaken for the one that adds 1.
    assigned.Add([&] { calls += 100; });
    assigned = original;
    EXPECT_EQ(assigned.Count(), 1u); // keeps its own subscription, takes none
    EXPECT_EQ(original.Count(), 1u);

    Event<> moved(std::move(original));
    moved.Raise();
    EXPECT_EQ(calls, 1);
    // The connection was issued by the original yet follows the subscription into the moved event,
    // where it can still remove it.
    EXPECT_TRUE(connection.Valid());
    EXPECT_TRUE(moved.Remove(connection));
}

TEST(Event, ScopedConnectionDisconnectsAndOutlivesTheEvent) {
    int calls = 0;
    auto event = std::make_unique<Event<>>();
    {
        ScopedConnection scoped = event->Add([&] { ++calls; });
        event->Raise();
        EXPECT_TRUE(scoped.Valid());
    }
    event->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event->Empty());

    ScopedConnection moved;
    {
        ScopedConnection first = event->Add([&] { ++calls; });
        moved = std::move(first);
    }
    // The moved-from connection has gone out of scope by now; had it kept its hold, its destructor
    // would have removed the handler.
    EXPECT_EQ(event->Count(), 1u);
    event.reset();
    EXPECT_FALSE(moved.Valid());
    // Disconnecting after the event is gone must do nothing, since a ScopedConnection member can
    // outlive the event it was made from.
    moved.Disconnect();
}

TEST(Event, HandlerMayDestroyTheEventItIsRaisedFrom) {
    auto event = std::make_unique<Event<>>();
    Calls calls;
    event->Add([&] {
        calls.names.push_back("first");
        // Destroys the event while its Raise is still on the stack. Raise must then stop without
        // touching the event again, so the second handler is not reached.
        event.reset();
    });
    event->Add([&] { calls.names.push_back("second"); });
    event->Raise();
    EXPECT_EQ(calls.Joined(), "first");
}

TEST(Event, ThrowingHandlerLeavesTheEventConsistent) {
    Event<> event;
    int calls = 0;
    EventConnection thrower;
    thrower = event.Add([&] {
        // Disconnects before throwing, so the raise is left by an exception while a removal made
        // during it has still to be settled.
        thrower.Disconnect();
        throw std::runtime_error("handler failed");
    });
    event.Add([&] { ++calls; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(event.Count(), 1u);
    event.Raise();
    // Exactly one call: the exception kept the first raise from reaching this handler, and the
    // second raise reaches it normally.
    EXPECT_EQ(calls, 1);
}

TEST(Event, ReleasingAHandlerThatOwnsAConnectionToTheSameEvent) {
    // Destroying the removed handler runs ScopedConnection's destructor, which calls back into the event.
    Event<> event;
    int calls = 0;
    EventConnection other = event.Add([&] { ++calls; });
    auto holder = std::make_shared<ScopedConnection>(other);
    EventConnection owner = event.Add([holder] {});
    // Leaves the handler's capture as the last owner of the ScopedConnection, so it is destroyed
    // with the handler and not at the end of the test.
    holder.reset();
    // One disconnect empties the event: releasing this handler ends the connection it holds, which
    // removes the other handler while the first removal is still under way.
    owner.Disconnect();
    EXPECT_TRUE(event.Empty());
    event.Raise();
    EXPECT_EQ(calls, 0);
}

} // namespace

namespace {

// A listener that is an engine object, reached directly or through an interface it implements.
class Hearing {
public:
    virtual ~Hearing() = default;
    virtual void Hear(int value) = 0;
};

// Hearing is a second base, so a Hearing pointer to this object need not equal its Behaviour
// pointer, and its static type says nothing of an engine object. Hear records the negated value to
// show which route a call took.
class ListeningComponent : public Engine::Behaviour, public Hearing {
public:
    std::vector<int>* heard = nullptr;
    void OnValue(int value) { heard->push_back(value); }
    void Hear(int value) override { heard->push_back(-value); }
};

// A listener that ends its lambda handler with itself.
class ScopedListener : public Engine::Behaviour {
public:
    ScopedListener(Event<int>& event, std::vector<int>& heard)
        : m_Connection(event.Add([this, &heard](int value) { heard.push_back(value * 100 + m_Offset); })) {}

private:
    // Declared before the connection, so it is set before the handler that reads it is subscribed.
    // Members are destroyed in reverse order, so the connection ends first.
    int m_Offset = 7;
    ScopedConnection m_Connection;
};

// False, not a compile error, when the expression is ill-formed for E, which lets a test assert
// that an operation is absent.
template <class E> constexpr bool CanRaise = requires(E e) {
    e.Raise(1);
};
template <class E> constexpr bool CanClear = requires(E e) {
    e.Clear();
};

class EventListenerTest : public Support::EngineTest {};

TEST_F(EventListenerTest, ADestroyedListenerIsNeverCalled) {
    Event<int> event;
    std::vector<int> heard;
    auto* object = Engine::GameObject::Create("Listener");
    auto* listener = object->AddComponent<ListeningComponent>();
    listener->heard = &heard;
    event.Add(listener, &ListeningComponent::OnValue);
    event.Add(static_cast<Hearing*>(listener), &Hearing::Hear);
    object->AddComponent<ScopedListener>(event, heard);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<int>{1, -1, 107}));
    EXPECT_EQ(event.Count(), 3u);

    // Destroyed without removing anything: no call, and the raise drops the dead handlers.
    Engine::Object::DestroyImmediate(object);
    heard.clear();
    event.Raise(2);
    EXPECT_TRUE(heard.empty());
    // The component with the ScopedConnection removed its own handler when it was destroyed; the
    // other two entries were left for the raise to drop.
    EXPECT_EQ(event.Count(), 0u);

    // Destroyed in the middle of a raise by an earlier handler.
    auto* second = Engine::GameObject::Create("Second");
    auto* doomed = second->AddComponent<ListeningComponent>();
    doomed->heard = &heard;
    Event<int> other;
    // Added without an owner, so this handler is not tied to the object it destroys.
    other.Add([second](int) { Engine::Object::DestroyImmediate(second); });
    other.Add(doomed, &ListeningComponent::OnValue);
    other.Raise(3);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventListenerTest, ASinkAddsAndRemovesButCannotRaise) {
    Event<int> event;
    Engine::EventSink<int> sink = event;
    Calls calls;
    Listener listener{&calls, "listener"};
    const EventConnection connection = sink.Add(&listener, &Listener::OnValue);
    sink.Add([&](int) { calls.names.push_back("lambda"); });
    EXPECT_EQ(sink.Count(), 2u);
    // The handlers were added through the sink but run when the event is raised: both work on one
    // list.
    event.Raise(1);
    EXPECT_TRUE(sink.Remove(connection));
    event.Raise(1);
    EXPECT_EQ(calls.Joined(), "listener,lambda,lambda");
    static_assert(CanRaise<Event<int>> && !CanRaise<Engine::EventSink<int>>);
    static_assert(!CanClear<Engine::EventSink<int>>);
}

} // namespace
