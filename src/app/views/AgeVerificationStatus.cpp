/*
 * Registers the three gate results for reflection, each under its own name.
 */
#include "src/app/views/AgeVerificationStatus.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::AgeVerificationStatus, "PelkApp.AgeVerificationStatus") {
    type.Value("Unknown", Self::Unknown).Value("Pass", Self::Pass).Value("Fail", Self::Fail);
}
