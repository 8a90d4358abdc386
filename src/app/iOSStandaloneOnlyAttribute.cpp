/*
 * IsOrbaloProject returns the project settings' answer on being a standalone project, and fetches
 * the settings anew on each call instead of caching the result.
 */
#include "src/app/iOSStandaloneOnlyAttribute.h"

#include "src/app/project/ProjectInfo.h"

#include "engine/core/Log.h"

namespace PelkApp {

bool iOSStandaloneOnlyAttribute::IsOrbaloProject() const {
    Engine::Asset<Project::ProjectInfo> project = Project::ProjectInfo::Instance();
    if (!project) {
        Engine::Log::Error("[iOSStandaloneOnlyAttribute] No project settings (ProjectInfo).");
        return false;
    }
    return project->IsStandaloneProject();
}

} // namespace PelkApp
