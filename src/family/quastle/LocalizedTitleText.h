#pragma once

#include "src/localization/Locale.h"
#include "src/localization/LocalizedPrefabReference.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <memory>
#include <string>

namespace Quastle {

// Shows the title text of the user's language below this object and fades its colour in. The fade advances
// by the fixed step once per frame, so it takes the same number of frames at any frame rate. A locale change
// or a new enable loads the text again.
class LocalizedTitleText : public Engine::Behaviour {
public:
    using Request = PelkLocalization::LocalizedPrefabReference::Request;

    LocalizedTitleText() = default;
    // A copy shows nothing of its own yet: the shown text, the running routines and the overrides stay.
    LocalizedTitleText(const LocalizedTitleText& other);

    void SetLocalizedTitleMap(Engine::Asset<PelkLocalization::LocalizedPrefabReference> map) {
        m_LocalizedTitleMap = std::move(map);
    }
    void SetMaterial(Engine::Asset<Engine::Material> material) { m_Material = std::move(material); }
    void SetColorProperty(std::string name);
    void SetFade(const Engine::Color& start, const Engine::Color& end, float duration);

    int ColorPropertyID() const { return m_ColorPropertyID; }
    Engine::GameObject* CurrentText() const { return m_CurrentText.Get(); }
    const Engine::RoutineHandle& FadingProcess() const { return m_FadingProcess; }
    const Engine::RoutineHandle& LoadingProcess() const { return m_LoadingProcess; }
    const Engine::MaterialPropertyBlock& MaterialPropertyBlock() const { return m_MaterialPropertyBlock; }

    void RefreshText();
    void InstantiateText(const Engine::Asset<Engine::GameObject>& asset);
    void FadeText(Engine::GameObject* text);
    void ClearText();
    void SetTextColor(Engine::Renderer* renderer, const Engine::Color& color);
    Engine::Color GetTextColor() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(LocalizedTitleText);

    void OnLocalChange(const PelkLocalization::Locale& previous, const PelkLocalization::Locale& current);
    Engine::Routine AwaitRequestAsync(std::shared_ptr<Request> request);
    Engine::Routine FadeTextAsync(Engine::Ref<Engine::MeshRenderer> renderer, Engine::Color start, Engine::Color end,
                                  float duration);

    Engine::Asset<PelkLocalization::LocalizedPrefabReference> m_LocalizedTitleMap;
    Engine::Asset<Engine::Material> m_Material;
    std::string m_ColorProperty;
    Engine::Color m_StartColor;
    Engine::Color m_EndColor;
    float m_FadeDuration = 0.0f;

    int m_ColorPropertyID = 0;
    Engine::Ref<Engine::GameObject> m_CurrentText;
    Engine::RoutineHandle m_FadingProcess;
    Engine::RoutineHandle m_LoadingProcess;
    Engine::MaterialPropertyBlock m_MaterialPropertyBlock;
};

} // namespace Quastle
