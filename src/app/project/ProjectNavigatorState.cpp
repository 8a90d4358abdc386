/*
 * Pairs each navigator state with the name it is reflected under; a state added to the enum needs
 * its own entry here to be reflected.
 */
#include "src/app/project/ProjectNavigatorState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Project::ProjectNavigatorState, "PelkApp.Project.ProjectNavigatorState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Project", Self::Project)
        .Value("NavigateToContent", Self::NavigateToContent)
        .Value("Content", Self::Content)
        .Value("NavigateToProject", Self::NavigateToProject)
        .Value("NavigateToError", Self::NavigateToError)
        .Value("Error", Self::Error);
}
