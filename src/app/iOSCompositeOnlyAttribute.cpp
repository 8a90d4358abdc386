/*
 * IsOrbaloProject returns the project settings' answer on being a composite project, and fetches
 * the settings anew on each call instead of caching the result.
 */
#include "src/app/iOSCompositeOnlyAttribute.h"

#include "src/app/project/ProjectInfo.h"

#include "engine/core/Log.h"

namespace PelkApp {

bool iOSCompositeOnlyAttribute::IsOrbaloProject() const {
    Engine::Asset<Project::ProjectInfo> project = Project::ProjectInfo::Instance();
    if (!project) {
        Engine::Log::Error("[iOSCompositeOnlyAttribute] No project settings (ProjectInfo).");
        return false;
    }
    return project->IsCompositeProject();
}

} // namespace PelkApp
