/*
 * Checks the manager that runs drivers in order of priority, asks acceptors for a socket and keeps
 * a list of calls to make after a pass. Small fakes write to shared logs, so a test can compare
 * who was called and in what order. A pass calls the drivers from the highest priority down and
 * then makes the delayed calls once. The acceptors are asked in the same order until one offers a
 * socket that still exists. Re-homing a piece is not handed a manager, so which one counts as the
 * instance matters too.
 */
#include "EngineTest.h"

#include "src/playset/core/Moveable.h"
#include "src/playset/pieces/Piece.h"
#include "src/playset/sockets/DetacherUtil.h"
#include "src/playset/sockets/IPieceAcceptor.h"
#include "src/playset/sockets/ISocketDriver.h"
#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/SocketManager.h"
#include "src/playset/sockets/Socketable.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

using Engine::GameObject;
using PelkPlayset::Pieces::Piece;
using PelkPlayset::Sockets::DetacherUtil;
using PelkPlayset::Sockets::IPieceAcceptor;
using PelkPlayset::Sockets::ISocketable;
using PelkPlayset::Sockets::ISocketDriver;
using PelkPlayset::Sockets::Socket;
using PelkPlayset::Sockets::SocketManager;

namespace {

// A driver that writes its name into a shared run log; its priority may be changed after it registered.
class Driver : public ISocketDriver {
public:
    // Keeps a reference to the log, which must outlive the driver.
    Driver(std::string name, int priority, std::vector<std::string>& runs)
        : m_Name(std::move(name)), m_Priority(priority), m_Runs(runs) {}
    int DriverPriority() override { return m_Priority; }
    void UpdateDriver() override {
        m_Runs.push_back(m_Name);
        // Runs after the name is logged, so a test can change the manager in the middle of a pass.
        if (OnUpdate) OnUpdate();
    }
    void SetPriority(int priority) { m_Priority = priority; }
    std::function<void()> OnUpdate;

private:
    std::string m_Name;
    int m_Priority;
    std::vector<std::string>& m_Runs;
};

// An acceptor answering a socket it keeps (read as none once that socket is destroyed), noting that it was asked.
class Acceptor : public IPieceAcceptor {
public:
    Acceptor(int priority, Socket* socket, std::vector<int>& asked)
        : m_Priority(priority), m_Socket(socket), m_Asked(asked) {}
    int AcceptorPriority() override { return m_Priority; }
    Engine::Ref<Socket> GetAcceptingSocket(ISocketable*) override {
        // Logged before answering, so acceptors that offer nothing show up as well.
        m_Asked.push_back(m_Priority);
        return m_Socket;
    }

private:
    int m_Priority;
    // A Ref and not a plain pointer, so that a destroyed socket compares equal to null when the
    // manager looks at the answer.
    Engine::Ref<Socket> m_Socket;
    std::vector<int>& m_Asked;
};

class SocketManagerTest : public Support::EngineTest {
protected:
    static SocketManager* MakeManager(const char* name = "sockets") {
        return GameObject::Create(name)->AddComponent<SocketManager>();
    }
    static Socket* MakeSocket(const char* name) { return GameObject::Create(name)->AddComponent<Socket>(); }
    static Piece* MakePiece(const char* name) {
        // The moveable and the socketable go on the piece's own object, the only place where the
        // piece looks for them.
        GameObject* object = GameObject::Create(name);
        object->AddComponent<PelkPlayset::Core::Moveable>();
        object->AddComponent<PelkPlayset::Sockets::Socketable>();
        return object->AddComponent<Piece>();
    }

    std::vector<std::string> m_Runs;
};

TEST_F(SocketManagerTest, DriversRunHighestPriorityFirstWhateverTheOrderTheyCameIn) {
    // The orders make a newcomer go to each possible place: descending ones append, ascending ones
    // go to the front, and in {0, 10, 5} the last one has to fit between the two already there.
    const std::vector<std::vector<int>> orders = {{5, 0, 10}, {10, 5, 0}, {0, 5, 10}, {0, 10, 5}};
    for (const std::vector<int>& order : orders) {
        SocketManager* manager = MakeManager();
        std::vector<Driver> drivers;
        drivers.reserve(order.size());
        for (int priority : order)
            drivers.emplace_back(std::to_string(priority), priority, m_Runs);
        // Addresses are handed out only after the vector is full. It does not grow from here on,
        // so the pointers the manager receives stay valid.
        for (Driver& driver : drivers)
            manager->AddDriver(&driver);
        m_Runs.clear();
        manager->UpdateDrivers();
        EXPECT_EQ(m_Runs, (std::vector<std::string>{"10", "5", "0"}));
        // The next order must start with a manager that has no drivers from this one.
        Engine::Object::DestroyImmediate(manager->GetGameObject());
    }
}

TEST_F(SocketManagerTest, ExtremePrioritiesKeepTheirOrder) {
    SocketManager* manager = MakeManager();
    // The difference between 1 and INT_MIN does not fit in an int, so sorting by subtracting
    // priorities would overflow. These values pass only with a real comparison.
    Driver lowest("min", INT_MIN, m_Runs), one("1", 1, m_Runs), highest("max", INT_MAX, m_Runs), zero("0", 0, m_Runs);
    for (Driver* driver : {&one, &lowest, &highest, &zero})
        manager->AddDriver(driver);
    manager->UpdateDrivers();
    EXPECT_EQ(m_Runs, (std::vector<std::string>{"max", "1", "0", "min"}));
}

TEST_F(SocketManagerTest, MembershipIsByIdentityAndAPlaceIsKeptOnceTaken) {
    SocketManager* manager = MakeManager();
    Driver a("a", 5, m_Runs), b("b", 5, m_Runs), c("c", 1, m_Runs), stranger("stranger", 3, m_Runs);
    manager->AddDriver(&a);
    manager->AddDriver(&a); // one entry
    manager->AddDriver(&b); // equal priority: both run, in either order
    manager->AddDriver(&c);
    manager->RemoveDriver(&stranger);
    manager->AddDriver(nullptr);
    manager->UpdateDrivers();
    // Drivers of equal priority may run in either order, so the first two names are sorted before
    // the comparison.
    std::vector<std::string> equal(m_Runs.begin(), m_Runs.begin() + 2);
    std::sort(equal.begin(), equal.end());
    EXPECT_EQ(equal, (std::vector<std::string>{"a", "b"}));
    // The doubled driver, the unknown one and the null add up to no extra calls and no missing
    // ones: a, b and c run once each.
    EXPECT_EQ(m_Runs.size(), 3u);
    EXPECT_EQ(m_Runs.back(), "c");

    // A changed priority moves nothing.
    c.SetPriority(100);
    m_Runs.clear();
    manager->UpdateDrivers();
    EXPECT_EQ(m_Runs.size(), 3u);
    // With priority 100 it would run first if the list were sorted again, but the place given on
    // adding stays.
    EXPECT_EQ(m_Runs.back(), "c");

    manager->RemoveDriver(&a);
    // This driver's priority no longer matches its place in the list, so removal has to find it by
    // its address.
    manager->RemoveDriver(&c);
    m_Runs.clear();
    manager->UpdateDrivers();
    EXPECT_EQ(m_Runs, (std::vector<std::string>{"b"}));
}

TEST_F(SocketManagerTest, AMemberAddedDuringAPassWaitsForTheNextAndOneRemovedIsNotCalledAgain) {
    SocketManager* manager = MakeManager();
    Driver first("first", 10, m_Runs), removed("removed", 5, m_Runs), late("late", 7, m_Runs), last("last", 0, m_Runs);
    manager->AddDriver(&first);
    manager->AddDriver(&removed);
    manager->AddDriver(&last);
    first.OnUpdate = [&] {
        manager->RemoveDriver(&removed);
        manager->AddDriver(&late);
        first.OnUpdate = nullptr;
    };
    manager->UpdateDrivers();
    // The removed driver was still ahead in this pass and is skipped. The late one has priority 7
    // and would have come right after the first, but has to wait.
    EXPECT_EQ(m_Runs, (std::vector<std::string>{"first", "last"}));
    m_Runs.clear();
    manager->UpdateDrivers();
    // In the next pass the late driver takes its proper place, between priorities 10 and 0.
    EXPECT_EQ(m_Runs, (std::vector<std::string>{"first", "late", "last"}));
}

TEST_F(SocketManagerTest, TheDelayedCallRunsOnceAfterThePassAndWhatItSubscribesNeverRuns) {
    SocketManager* manager = MakeManager();
    Driver driver("driver", 0, m_Runs);
    manager->AddDriver(&driver);
    manager->DelayCall().Add([&] { m_Runs.push_back("delayed 1"); });
    manager->DelayCall().Add([&] {
        m_Runs.push_back("delayed 2");
        manager->DelayCall().Add([&] { m_Runs.push_back("subscribed inside"); });
    });
    manager->UpdateDrivers();
    // Delayed calls follow the drivers, in the order they were added. The one subscribed from
    // inside a delayed call is absent here.
    EXPECT_EQ(m_Runs, (std::vector<std::string>{"driver", "delayed 1", "delayed 2"}));
    m_Runs.clear();
    manager->UpdateDrivers();
    // Asking for the delayed calls directly brings up nothing either, so the list was emptied
    // after its run, including what was added during it.
    manager->EnvokeDelayCall();
    EXPECT_EQ(m_Runs, (std::vector<std::string>{"driver"}));

    // Without any driver the pass still ends with the delayed call.
    manager->RemoveDriver(&driver);
    m_Runs.clear();
    manager->DelayCall().Add([&] { m_Runs.push_back("delayed"); });
    manager->UpdateDrivers();
    EXPECT_EQ(m_Runs, (std::vector<std::string>{"delayed"}));
}

TEST_F(SocketManagerTest, TheFirstLiveSocketAnAcceptorOffersIsTheAnswer) {
    SocketManager* manager = MakeManager();
    Piece* piece = MakePiece("P");
    std::vector<int> asked;
    EXPECT_EQ(manager->FindAcceptingSocket(piece), nullptr); // no acceptor

    Socket* gone = MakeSocket("gone");
    Socket* low = MakeSocket("low");
    Socket* high = MakeSocket("high");
    // Listed out of order on purpose. By priority the manager meets a destroyed socket (30), then
    // no socket (20), then a live one (10), and the acceptor with priority 5 is left over.
    Acceptor destroyed(30, gone, asked), none(20, nullptr, asked), lower(5, low, asked), higher(10, high, asked);
    for (IPieceAcceptor* acceptor : std::vector<IPieceAcceptor*>{&lower, &none, &destroyed, &higher})
        manager->AddAcceptor(acceptor);
    // Destroyed after its acceptor was registered, so the offer turns invalid only by the time the
    // manager asks.
    Engine::Object::DestroyImmediate(gone->GetGameObject());
    EXPECT_EQ(manager->FindAcceptingSocket(piece), high);
    // Priority 5 is missing because the search stops at the first usable answer.
    EXPECT_EQ(asked, (std::vector<int>{30, 20, 10}));

    // Re-homing attaches the piece there.
    Socket* start = MakeSocket("start");
    start->Attach(piece);
    // Takes the piece off the start socket and attaches it to the one the search above returned.
    DetacherUtil::Detach(start, piece);
    EXPECT_EQ(piece->Socketable()->Socket(), high);
    EXPECT_TRUE(start->IsEmpty());

    manager->RemoveAcceptor(&higher);
    manager->RemoveAcceptor(&lower);
    asked.clear();
    EXPECT_EQ(manager->FindAcceptingSocket(piece), nullptr);
    // Both remaining acceptors are asked, and with no usable offer the result is null.
    EXPECT_EQ(asked, (std::vector<int>{30, 20}));
}

TEST_F(SocketManagerTest, TheManagerCreatedLastIsTheInstanceAndTheSceneIsSearchedWhenItGoes) {
    // Holds only if no manager from an earlier test is left behind as the instance.
    EXPECT_EQ(SocketManager::Instance(), nullptr);
    SocketManager* first = MakeManager("first");
    SocketManager* second = MakeManager("second");
    EXPECT_EQ(SocketManager::Instance(), second);
    Engine::Object::DestroyImmediate(second->GetGameObject());
    // The first manager was not the instance while the second lived; it is found again once the
    // second is gone.
    EXPECT_EQ(SocketManager::Instance(), first);
    Engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(SocketManager::Instance(), nullptr);

    // Without a manager, re-homing leaves the piece loose.
    Piece* piece = MakePiece("P");
    Socket* socket = MakeSocket("S");
    socket->Attach(piece);
    // The detach still happens; only the new home is missing, and the call has to cope with that.
    DetacherUtil::Detach(socket, piece);
    EXPECT_EQ(piece->Socketable()->Socket(), nullptr);
}

} // namespace
