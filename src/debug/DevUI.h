#pragma once

#include "src/debug/ConsoleMessage.h"
#include "src/debug/ConsoleMessageGroup.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace PelkDebug {

// The developer menu. Its console sorts log messages into named groups by their context object: each subsystem
// that logs asks for a group and passes the object it gets back as the context of its messages. The engine's log
// handler may run on any thread, so messages queue under a lock and reach their groups in the next Update.
class DevUI : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "DevUI";
    static constexpr const char* GroupContextPrefix = "AutoGroupContext-";
    // Stored setting holding every group's order and toast level.
    static constexpr const char* GroupSettingsKey = "DevUI.ConsoleMessageGroups";
    // Above every touch observer of the game.
    static constexpr int TouchPriority = 10000;

    DevUI() = default;
    DevUI(const DevUI&);
    ~DevUI() override;

    // Made whenever there is no live menu: an object "DevUI", kept across scene loads.
    static DevUI* Instance();
    // Run at load time, so the menu exists from start-up.
    static void CreateDevUI();

    // A new child object "AutoGroupContext-<name>" that becomes a context of the group `name` (made with `order`
    // when there is none of that name, and saved with the others). Messages logged with it land in the group.
    Engine::GameObject* AddConsoleMessageGroup(const std::string& name, int order);
    ConsoleMessageGroup* FindConsoleMessageGroup(const std::string& name) const;
    // By order, then name.
    std::vector<ConsoleMessageGroup*> ConsoleMessageGroups() const;
    // Messages whose context belongs to no group.
    const std::deque<ConsoleMessage>& UngroupedMessages() const { return m_Ungrouped; }
    // Moves the queued messages into their groups now (Update does it every frame).
    void FlushMessages();
    // Writes every group's order and toast level to the stored settings.
    void SaveGroupSettings() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadGroupSettings();

    std::vector<std::unique_ptr<ConsoleMessageGroup>> m_Groups;
    std::deque<ConsoleMessage> m_Ungrouped;
    int m_LogHandler = 0;
    // Shared with the log handler, which may outlive this object by one message on another thread.
    struct Queue {
        std::mutex mutex;
        std::vector<ConsoleMessage> messages;
    };
    std::shared_ptr<Queue> m_Queue = std::make_shared<Queue>();
};

} // namespace PelkDebug
