/*
 * Registers the behaviour for reflection without fields, and fetches its transform on first use,
 * keeping the reference for later calls.
 */
#include "src/family/zubrel/LockScreenRotation.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Zubrel::LockScreenRotation, "Branding.Zubrel.LockScreenRotation") {
    type.Base<Engine::Behaviour>();
}

namespace Branding::Zubrel {

Engine::Transform* LockScreenRotation::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

} // namespace Branding::Zubrel
