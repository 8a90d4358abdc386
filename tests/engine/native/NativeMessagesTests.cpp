/*
 * Checks that text messages posted from another thread to an object name and method name are held
 * back and then delivered on the main thread in the next frame. Step() runs that frame, so the
 * first test looks at the receivers both before and after it. A receiver is reached through its
 * reflected method table, and it records what arrived and on which thread. Messages that cannot be
 * delivered show up only as log entries, which the second test counts by their text.
 */
#include "EngineTest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/native/NativeMessages.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace NativeMessagesTestTypes {

// Receives plug-in messages by method name.
class Receiver : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Receiver);

public:
    std::vector<std::string> received;
    std::vector<std::thread::id> threads;
    int pings = 0;

    // Both vectors grow together, so entry i of threads belongs to entry i of received.
    void InvokeOnWebViewDidDisappear(const std::string& data) {
        received.push_back(data);
        threads.push_back(std::this_thread::get_id());
    }
    void Explode(const std::string&) { throw std::runtime_error("receiver failed"); }
    // Takes no argument on purpose: a message carries a text, so a post to this name must be
    // refused and pings must stay 0.
    void Ping() { ++pings; }
};

} // namespace NativeMessagesTestTypes

// Messages find methods by the strings registered here, so a renamed string breaks the posts below
// even though the code still compiles.
ENGINE_TYPE(NativeMessagesTestTypes::Receiver, "NativeMessagesTestTypes.Receiver") {
    type.Base<Engine::Behaviour>()
        .Method("InvokeOnWebViewDidDisappear", &Self::InvokeOnWebViewDidDisappear)
        .Method("Explode", &Self::Explode)
        .Method("Ping", &Self::Ping);
}

namespace {

using Engine::LogType;
using Engine::NativeMessages;
using NativeMessagesTestTypes::Receiver;

class NativeMessagesTest : public Support::EngineTest {};

TEST_F(NativeMessagesTest, AMessageFromAnotherThreadReachesTheNamedObjectInTheNextFrame) {
    Engine::GameObject* object = Engine::GameObject::Create("PelkBiz");
    auto* first = object->AddComponent<Receiver>();
    auto* second = object->AddComponent<Receiver>();
    auto* other = Engine::GameObject::Create("Other")->AddComponent<Receiver>();
    std::thread plugin([] {
        NativeMessages::Post("PelkBiz", "InvokeOnWebViewDidDisappear", "error");
        NativeMessages::Post("PelkBiz", "InvokeOnWebViewDidDisappear", "closed");
    });
    // Joining first puts both posts before the frame, and a std::thread destroyed while still
    // joinable would end the program.
    plugin.join();
    EXPECT_TRUE(first->received.empty());
    Step();
    // Every receiving component of the object, messages in the order posted, on the main thread.
    for (Receiver* receiver : {first, second}) {
        EXPECT_EQ(receiver->received, (std::vector<std::string>{"error", "closed"}));
        // An ASSERT, because the next line reads threads[0] and must not run on an empty vector.
        ASSERT_EQ(receiver->threads.size(), 2u);
        EXPECT_EQ(receiver->threads[0], std::this_thread::get_id());
    }
    EXPECT_TRUE(other->received.empty());
    EXPECT_EQ(CountLogs(LogType::Error), 0u);
}

TEST_F(NativeMessagesTest, UndeliverableMessagesAreLogged) {
    auto* receiver = Engine::GameObject::Create("PelkBiz")->AddComponent<Receiver>();
    auto* hidden = Engine::GameObject::Create("Hidden");
    hidden->AddComponent<Receiver>();
    // An inactive object is reported with the same error as a name that does not exist.
    hidden->SetActive(false);

    NativeMessages::Post("Missing", "InvokeOnWebViewDidDisappear", "x");
    NativeMessages::Post("Hidden", "InvokeOnWebViewDidDisappear", "x");
    NativeMessages::Post("PelkBiz", "NoSuchMethod", "x");
    NativeMessages::Post("PelkBiz", "Ping", "x"); // takes no text
    NativeMessages::Post("PelkBiz", "Explode", "x");
    // Posted after the message whose receiver throws, so its arrival shows that delivery goes on
    // past an exception.
    NativeMessages::Post("PelkBiz", "InvokeOnWebViewDidDisappear", "after");
    Step();
    EXPECT_EQ(CountLogs(LogType::Error, "no active object named 'Missing'"), 1u);
    EXPECT_EQ(CountLogs(LogType::Error, "no active object named 'Hidden'"), 1u);
    EXPECT_EQ(CountLogs(LogType::Error, "has no method 'NoSuchMethod' taking a text"), 1u);
    EXPECT_EQ(CountLogs(LogType::Error, "has no method 'Ping' taking a text"), 1u);
    EXPECT_EQ(CountLogs(LogType::Exception, "runtime_error: receiver failed"), 1u);
    EXPECT_EQ(receiver->pings, 0);
    // A failing message does not hold up the next one.
    EXPECT_EQ(receiver->received, std::vector<std::string>{"after"});
}

} // namespace
