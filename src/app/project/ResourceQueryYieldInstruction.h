#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace PelkApp::Project {

// Asks the platform's on-demand resource service whether the tagged resources (bundle names) can be had. Where
// no such service exists (every platform this app runs on) the query ends at once as not available. A pending
// query is registered under its id until the platform answers, it is disposed or it is destroyed.
class ResourceQueryYieldInstruction {
public:
    // Asks the service about the tags under the query id; false when there is no service (the default).
    using QueryService = std::function<bool(int32_t queryId, const std::vector<std::string>& tags)>;
    static void SetQueryService(QueryService service);

    // Without a component it is done at once (not available) and logs an error.
    ResourceQueryYieldInstruction(Engine::Behaviour* component, std::vector<std::string> resourceTags);
    ~ResourceQueryYieldInstruction();
    ResourceQueryYieldInstruction(const ResourceQueryYieldInstruction&) = delete;
    ResourceQueryYieldInstruction& operator=(const ResourceQueryYieldInstruction&) = delete;

    // The platform's answer to a query; unknown ids are ignored.
    static void ResourceQueryCallback(int32_t queryId, bool available);
    static bool IsRegistered(int32_t queryId);
    static size_t RegisteredCount();

    void OnResourceQueryComplete(bool available);
    void Complete();
    // Done, and out of the registry.
    void Dispose();

    int32_t QueryId() const { return m_QueryId; }
    bool IsDone() const { return m_IsDone; }
    bool KeepWaiting() const { return !m_IsDone; }
    bool IsResourceAvailable() const { return m_IsResourceAvailable; }

    static void ResetStatics();

private:
    static std::map<int32_t, ResourceQueryYieldInstruction*>& Container();
    void Unregister();

    int32_t m_QueryId = 0;
    bool m_IsDone = false;
    bool m_IsResourceAvailable = false;
    Engine::Ref<Engine::Behaviour> m_Component;
};

} // namespace PelkApp::Project
