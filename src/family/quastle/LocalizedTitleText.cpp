/*
 * Loads the title prefab for the current locale, puts an instance below this object and fades its
 * colour through a material property block. Enabling the object and a locale change both lead to
 * RefreshText, which removes the old text and starts the loading routine; that routine
 * instantiates the prefab and starts the fade. One handle for the load and one for the fade let a
 * newer run stop an older one. The fade needs the colour property's ID, which Awake or
 * SetColorProperty resolves.
 */
#include "src/family/quastle/LocalizedTitleText.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Shader.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Quastle::LocalizedTitleText, "Quastle.LocalizedTitleText") {
    type.Base<Engine::Behaviour>()
        .Field("m_LocalizedTitleMap", &Self::m_LocalizedTitleMap)
        .Field("m_Material", &Self::m_Material)
        .Field("m_ColorProperty", &Self::m_ColorProperty)
        .Field("m_StartColor", &Self::m_StartColor)
        .Field("m_EndColor", &Self::m_EndColor)
        .Field("m_FadeDuration", &Self::m_FadeDuration)
        .Method("RefreshText", &Self::RefreshText)
        .Method("ClearText", &Self::ClearText);
}

namespace Quastle {

// The ID is copied along with the name, so the two agree on the copy before its Awake runs.
// Copying m_CurrentText would let the copy's ClearText destroy the text of the original.
LocalizedTitleText::LocalizedTitleText(const LocalizedTitleText& other)
    : Engine::Behaviour(other), m_LocalizedTitleMap(other.m_LocalizedTitleMap), m_Material(other.m_Material),
      m_ColorProperty(other.m_ColorProperty), m_StartColor(other.m_StartColor), m_EndColor(other.m_EndColor),
      m_FadeDuration(other.m_FadeDuration), m_ColorPropertyID(other.m_ColorPropertyID) {}

// Name and ID change together, so the next colour write already uses the new property.
void LocalizedTitleText::SetColorProperty(std::string name) {
    m_ColorProperty = std::move(name);
    m_ColorPropertyID = Engine::Shader::PropertyToID(m_ColorProperty);
}

void LocalizedTitleText::SetFade(const Engine::Color& start, const Engine::Color& end, float duration) {
    m_StartColor = start;
    m_EndColor = end;
    m_FadeDuration = duration;
}

void LocalizedTitleText::Awake() {
    // The name can also be filled through its registered field, which bypasses SetColorProperty,
    // so the ID is resolved here.
    m_ColorPropertyID = Engine::Shader::PropertyToID(m_ColorProperty);
    m_MaterialPropertyBlock = Engine::MaterialPropertyBlock();
}

void LocalizedTitleText::OnEnable() {
    auto changed = PelkLocalization::Locale::OnLocaleDidChange();
    // Removing first keeps a single subscription if the handler is already there; a double one
    // would load the text twice for each locale change.
    changed.Remove(this, &LocalizedTitleText::OnLocalChange);
    changed.Add(this, &LocalizedTitleText::OnLocalChange);
    RefreshText();
}

void LocalizedTitleText::OnDisable() {
    PelkLocalization::Locale::OnLocaleDidChange().Remove(this, &LocalizedTitleText::OnLocalChange);
}

void LocalizedTitleText::OnLocalChange(const PelkLocalization::Locale&, const PelkLocalization::Locale&) {
    RefreshText();
}

void LocalizedTitleText::RefreshText() {
    // An older load must not finish after this point, or it would add a second text beside the new
    // one.
    if (m_LoadingProcess.IsRunning()) StopRoutine(m_LoadingProcess);
    m_LoadingProcess = {};
    // Without a map the method returns before ClearText, so a text already shown stays.
    if (!m_LocalizedTitleMap) return;
    ClearText();
    Engine::RoutineHandle loading = StartRoutine(AwaitRequestAsync(m_LocalizedTitleMap->LoadAsync()), "Loading");
    // A request that is already complete can end the routine inside StartRoutine, so only a load
    // that still waits is stored.
    if (loading.IsRunning()) m_LoadingProcess = loading;
}

Engine::Routine LocalizedTitleText::AwaitRequestAsync(std::shared_ptr<Request> request) {
    co_await request;
    m_LoadingProcess = {};
    InstantiateText(request->Asset());
}

// Repoints m_CurrentText without removing an earlier text, so ClearText has to come first, as it
// does in RefreshText. An empty asset shows nothing.
void LocalizedTitleText::InstantiateText(const Engine::Asset<Engine::GameObject>& asset) {
    if (!asset) return;
    Engine::GameObject* text = Engine::Object::Instantiate(asset.get(), GetTransform(), false);
    text->SetName(asset->Name());
    m_CurrentText = text;
    FadeText(text);
}

// Stops the earlier fade before any check, even when no new one follows. Fades share one property
// block and read their progress back from it, so two at once would disturb each other.
void LocalizedTitleText::FadeText(Engine::GameObject* text) {
    if (m_FadingProcess.IsRunning()) StopRoutine(m_FadingProcess);
    m_FadingProcess = {};
    if (!text || !m_Material) return;
    auto* renderer = text->GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    renderer->SetSharedMaterial(m_Material);
    // Starts from the overrides the renderer already has, so writing the block back does not drop
    // them.
    renderer->GetPropertyBlock(m_MaterialPropertyBlock);
    Engine::RoutineHandle fading =
        StartRoutine(FadeTextAsync(renderer, m_StartColor, m_EndColor, m_FadeDuration), "Fading");
    // A fade of no length ends inside its first step.
    if (fading.IsRunning()) m_FadingProcess = fading;
}

void LocalizedTitleText::ClearText() {
    if (Engine::GameObject* text = m_CurrentText.Get()) Engine::Object::DestroyImmediate(text);
    m_CurrentText = nullptr;
}

// The block takes the colour even without a renderer, so GetTextColor reports the last colour set.
void LocalizedTitleText::SetTextColor(Engine::Renderer* renderer, const Engine::Color& color) {
    m_MaterialPropertyBlock.SetColor(m_ColorPropertyID, color);
    if (renderer) renderer->SetPropertyBlock(m_MaterialPropertyBlock);
}

Engine::Color LocalizedTitleText::GetTextColor() const {
    return m_MaterialPropertyBlock.GetColor(m_ColorPropertyID);
}

Engine::Routine LocalizedTitleText::FadeTextAsync(Engine::Ref<Engine::MeshRenderer> renderer, Engine::Color start,
                                                  Engine::Color end, float duration) {
    // The text may be destroyed (a locale change) while the fade waits: then the fade ends without writing.
    if (!renderer) co_return;
    // A duration of zero or less writes the end colour at once; the loop is then skipped, and with
    // it the division by the duration.
    SetTextColor(renderer.Get(), duration > 0.0f ? start : end);
    float elapsed = 0.0f;
    // The colour stored in the block decides when the fade is over. With a duration of 0.25 and a
    // fixed step of 0.0625 the ratio runs 0.25, 0.5, 0.75, 1, so the fourth step gives the end
    // colour. Equal start and end colours finish without waiting.
    while (GetTextColor() != end) {
        elapsed += Engine::Time::FixedDeltaTime();
        SetTextColor(renderer.Get(), Engine::Color::Lerp(start, end, elapsed / duration));
        co_await Engine::NextFrame();
        if (!renderer) break;
    }
    m_FadingProcess = {};
}

} // namespace Quastle
