#pragma once

#include "src/ui/FillType.h"

#include "engine/data/TypeDeclaration.h"
#include "engine/ui/MaskableGraphic.h"

namespace PelkUI {

// A filled rectangle with round corners of `Radius` rectangle units (at most half the shorter side), built
// anew at every population: four quarter discs, the left and right strips between them and the middle.
class RectangleGraphic : public Engine::UI::MaskableGraphic {
public:
    float Radius() const { return m_Radius; }
    // A negative or non-finite radius is refused (logged).
    void SetRadius(float radius);
    FillType Type() const { return m_Type; }
    void SetType(FillType type);

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    ENGINE_TYPE_ACCESS(RectangleGraphic);

    float m_Radius = 0.0f;
    FillType m_Type = FillType::None;
};

} // namespace PelkUI
