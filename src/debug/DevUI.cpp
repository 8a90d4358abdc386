#include "src/debug/DevUI.h"

#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/data/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

ENGINE_TYPE(PelkDebug::DevUI, "PelkDebug.DevUI") {
    type.Base<Engine::Behaviour>();
}

namespace PelkDebug {

namespace {

Engine::Ref<DevUI> s_Instance;

void ResetDevUI() {
    s_Instance = nullptr;
}

ENGINE_STATIC_RESET(ResetDevUI);

} // namespace

ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 20, DevUI::CreateDevUI);

// A copy is a new menu with no groups or log handler of its own.
DevUI::DevUI(const DevUI& other) : Engine::Behaviour(other) {}

DevUI::~DevUI() {
    if (m_LogHandler) Engine::Log::RemoveHandler(m_LogHandler);
}

DevUI* DevUI::Instance() {
    if (DevUI* instance = s_Instance.Get()) return instance;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    DevUI* instance = object->AddComponent<DevUI>();
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

void DevUI::CreateDevUI() {
    Instance();
}

void DevUI::Awake() {
    LoadGroupSettings();
    std::weak_ptr<Queue> queue = m_Queue;
    m_LogHandler = Engine::Log::AddHandler([queue](const Engine::LogMessage& message) {
        std::shared_ptr<Queue> target = queue.lock();
        if (!target) return;
        ConsoleMessage entry{message.type, message.message, message.stackTrace,
                             message.context ? message.context->GetInstanceID() : 0};
        std::lock_guard lock(target->mutex);
        target->messages.push_back(std::move(entry));
    });
}

void DevUI::OnDestroy() {
    if (m_LogHandler) Engine::Log::RemoveHandler(m_LogHandler);
    m_LogHandler = 0;
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

void DevUI::Update() {
    FlushMessages();
}

void DevUI::FlushMessages() {
    std::vector<ConsoleMessage> messages;
    {
        std::lock_guard lock(m_Queue->mutex);
        messages.swap(m_Queue->messages);
    }
    for (ConsoleMessage& message : messages) {
        auto group = std::find_if(m_Groups.begin(), m_Groups.end(), [&](const auto& candidate) {
            return message.contextId != 0 && candidate->HasContext(message.contextId);
        });
        if (group != m_Groups.end()) {
            (*group)->Add(std::move(message));
            continue;
        }
        if (m_Ungrouped.size() >= ConsoleMessageGroup::MessageLimit) m_Ungrouped.pop_front();
        m_Ungrouped.push_back(std::move(message));
    }
}

Engine::GameObject* DevUI::AddConsoleMessageGroup(const std::string& name, int order) {
    Engine::GameObject* context = Engine::GameObject::Create(GroupContextPrefix + name);
    context->GetTransform()->SetParent(GetTransform(), false);
    ConsoleMessageGroup* group = FindConsoleMessageGroup(name);
    if (!group) {
        m_Groups.push_back(std::make_unique<ConsoleMessageGroup>(name, order));
        group = m_Groups.back().get();
        SaveGroupSettings();
    }
    group->AddContext(context);
    return context;
}

ConsoleMessageGroup* DevUI::FindConsoleMessageGroup(const std::string& name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

std::vector<ConsoleMessageGroup*> DevUI::ConsoleMessageGroups() const {
    std::vector<ConsoleMessageGroup*> groups;
    for (const auto& group : m_Groups)
        groups.push_back(group.get());
    std::stable_sort(groups.begin(), groups.end(), [](const ConsoleMessageGroup* a, const ConsoleMessageGroup* b) {
        return a->Order() != b->Order() ? a->Order() < b->Order() : a->Name() < b->Name();
    });
    return groups;
}

void DevUI::SaveGroupSettings() const {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const auto& group : m_Groups)
        groups.push_back({{"name", group->Name()},
                          {"order", group->Order()},
                          {"toastLevel", static_cast<int>(group->ToastLevel())}});
    Engine::StoredSettings::SetString(GroupSettingsKey, groups.dump());
}

// Saved groups come back with their order and toast level; a bad entry is skipped.
void DevUI::LoadGroupSettings() {
    const std::string text = Engine::StoredSettings::GetString(GroupSettingsKey);
    if (text.empty()) return;
    const nlohmann::json groups = nlohmann::json::parse(text, nullptr, false);
    if (!groups.is_array()) {
        Engine::Log::Warning(std::string("[DevUI] Ignoring unreadable ") + GroupSettingsKey, this);
        return;
    }
    for (const nlohmann::json& entry : groups) {
        if (!entry.is_object()) continue;
        const auto name = entry.find("name");
        const auto order = entry.find("order");
        if (name == entry.end() || !name->is_string() || order == entry.end() || !order->is_number_integer()) continue;
        if (FindConsoleMessageGroup(name->get<std::string>())) continue;
        auto group = std::make_unique<ConsoleMessageGroup>(name->get<std::string>(), order->get<int>());
        const auto toast = entry.find("toastLevel");
        if (toast != entry.end() && toast->is_number_integer()) {
            const int level = toast->get<int>();
            if (level >= 0 && level <= static_cast<int>(ConsoleToastLevel::All))
                group->SetToastLevel(static_cast<ConsoleToastLevel>(level));
        }
        m_Groups.push_back(std::move(group));
    }
}

} // namespace PelkDebug
