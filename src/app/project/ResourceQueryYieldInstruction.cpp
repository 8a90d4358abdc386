/*
 * Hands a query for resource tags to a pluggable service and matches the later answer to the
 * waiting object by a numeric id. The constructor registers the object and asks;
 * ResourceQueryCallback looks the id up, removes the entry and completes the object. The registry
 * holds plain pointers it does not own, so the destructor takes the object out.
 */
#include "src/app/project/ResourceQueryYieldInstruction.h"

#include "src/app/DebugContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace PelkApp::Project {

namespace {

ResourceQueryYieldInstruction::QueryService s_QueryService;
int32_t s_NextQueryId = 0;

} // namespace

ENGINE_STATIC_RESET(ResourceQueryYieldInstruction::ResetStatics);

void ResourceQueryYieldInstruction::ResetStatics() {
    s_QueryService = nullptr;
    s_NextQueryId = 0;
    Container().clear();
}

std::map<int32_t, ResourceQueryYieldInstruction*>& ResourceQueryYieldInstruction::Container() {
    static std::map<int32_t, ResourceQueryYieldInstruction*> container;
    return container;
}

void ResourceQueryYieldInstruction::SetQueryService(QueryService service) {
    s_QueryService = std::move(service);
}

ResourceQueryYieldInstruction::ResourceQueryYieldInstruction(Engine::Behaviour* component,
                                                             std::vector<std::string> resourceTags) {
    if (!component) {
        m_IsDone = true;
        Engine::Log::Error("ResourceQueryYieldInstruction-> The component reference passed is null.",
                           DebugContext::PelkApp());
        return;
    }
    m_Component = component;
    // Ids start at 1, so the 0 kept by a query without a component never matches an entry.
    m_QueryId = ++s_NextQueryId;
    // Registered before the service is asked, so an answer given during that call already finds
    // the query.
    Container()[m_QueryId] = this;
    // No service to ask: the resources cannot be had on demand.
    if (!s_QueryService || !s_QueryService(m_QueryId, resourceTags)) OnResourceQueryComplete(false);
}

ResourceQueryYieldInstruction::~ResourceQueryYieldInstruction() {
    Unregister();
}

void ResourceQueryYieldInstruction::ResourceQueryCallback(int32_t queryId, bool available) {
    const auto found = Container().find(queryId);
    if (found == Container().end()) return;
    ResourceQueryYieldInstruction* instruction = found->second;
    Container().erase(found);
    instruction->OnResourceQueryComplete(available);
}

bool ResourceQueryYieldInstruction::IsRegistered(int32_t queryId) {
    return Container().contains(queryId);
}

size_t ResourceQueryYieldInstruction::RegisteredCount() {
    return Container().size();
}

void ResourceQueryYieldInstruction::OnResourceQueryComplete(bool available) {
    m_IsResourceAvailable = available;
    m_IsDone = true;
    m_Component = nullptr;
}

void ResourceQueryYieldInstruction::Complete() {
    m_Component = nullptr;
    m_IsDone = true;
}

// An answered query has no component any more, so its result stays as it was; a pending one ends
// as not available.
void ResourceQueryYieldInstruction::Dispose() {
    Engine::Log::Info("ResourceQueryYieldInstruction-> Dispose", DebugContext::PelkApp());
    // Left in the registry, an answered or abandoned query would never leave it.
    Unregister();
    if (m_Component) Complete();
}

void ResourceQueryYieldInstruction::Unregister() {
    // After ResetStatics ids start at 1 again, so an older query 1 may find a newer one under its
    // id; the pointer check keeps that entry.
    const auto found = Container().find(m_QueryId);
    if (found != Container().end() && found->second == this) Container().erase(found);
}

} // namespace PelkApp::Project
