#pragma once

#include "engine/data/TypeDeclaration.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

// A graphic that masks may cut. There is no mask component yet: the flag is kept for content that sets it.
class MaskableGraphic : public Graphic {
    ENGINE_TYPE_ACCESS(MaskableGraphic);

public:
    bool Maskable() const { return m_Maskable; }
    void SetMaskable(bool value) { m_Maskable = value; }

private:
    bool m_Maskable = true;
};

} // namespace Engine::UI
