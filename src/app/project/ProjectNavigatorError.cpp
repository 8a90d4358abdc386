/*
 * Pairs each navigation error kind with its reflected name; an enumerator added to the enum needs
 * an entry here to be reflected too.
 */
#include "src/app/project/ProjectNavigatorError.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Project::ProjectNavigatorError, "PelkApp.Project.ProjectNavigatorError") {
    type.Value("None", Self::None)
        .Value("OdrLoadingCancelled", Self::OdrLoadingCancelled)
        .Value("OdrErrorNoWiFi", Self::OdrErrorNoWiFi)
        .Value("OdrErrorNoInternet", Self::OdrErrorNoInternet)
        .Value("OdrErrorUnknown", Self::OdrErrorUnknown)
        .Value("LowDiskSpace", Self::LowDiskSpace);
}
