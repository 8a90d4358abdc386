#pragma once

#include "engine/core/Behaviour.h"

namespace PelkApp::Utils {

// A component that scenes place to tag objects by the type they adapt; it has no behaviour of its own.
template <class T> class CullingMaskAdaptor : public Engine::Behaviour {};

} // namespace PelkApp::Utils
