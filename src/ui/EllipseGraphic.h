#pragma once

#include "src/ui/FillType.h"

#include "engine/data/TypeDeclaration.h"
#include "engine/ui/MaskableGraphic.h"

namespace PelkUI {

// A filled ellipse inscribed in the rectangle: a fan of 60 triangles.
class EllipseGraphic : public Engine::UI::MaskableGraphic {
public:
    FillType Type() const { return m_Type; }
    void SetType(FillType type);

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    ENGINE_TYPE_ACCESS(EllipseGraphic);

    FillType m_Type = FillType::None;
};

} // namespace PelkUI
