#pragma once

#include "engine/core/Asset.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ImageType.h"
#include "engine/ui/MaskableGraphic.h"

namespace Engine::UI {

// A sprite in the rectangle, or a plain quad of its colour without one. Its preferred size is the
// sprite's size in canvas units: sprite pixels / (sprite pixelsPerUnit / canvas referencePixelsPerUnit).
class Image : public MaskableGraphic, public ILayoutElement {
    ENGINE_TYPE_ACCESS(Image);

public:
    const Asset<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(Asset<Sprite> sprite);
    ImageType Type() const { return m_Type; }
    void SetType(ImageType type);
    bool FillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool value);
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value);

    const Texture* MainTexture() const override;
    // Canvas units per sprite pixel, inverted.
    float PixelsPerUnit() const;
    // Sets the size delta to the sprite's size.
    void SetNativeSize();

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void PopulateSliced(VertexHelper& vh, const Rect& r);

    Asset<Sprite> m_Sprite;
    ImageType m_Type = ImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
};

} // namespace Engine::UI
