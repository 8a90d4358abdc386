#pragma once

#include "src/ui/FillType.h"

#include "engine/data/TypeDeclaration.h"
#include "engine/ui/MaskableGraphic.h"

namespace PelkUI {

// A filled capsule: two half discs of the shorter side's diameter joined by a rectangle; upright when the
// rectangle is taller than wide, lying otherwise.
class CapsuleGraphic : public Engine::UI::MaskableGraphic {
public:
    FillType Type() const { return m_Type; }
    void SetType(FillType type);

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    ENGINE_TYPE_ACCESS(CapsuleGraphic);

    FillType m_Type = FillType::None;
};

} // namespace PelkUI
