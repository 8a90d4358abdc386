/*
 * Calls the virtual Apply from Awake, Start and Update, each behind its own flag, so a derived
 * layout mainly has to override Apply.
 */
#include "src/layout/LayoutComponent.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::LayoutComponent, "PelkLayout.LayoutComponent") {
    type.Base<Engine::Behaviour>()
        .Abstract()
        .Field("ApplyOnAwake", &Self::ApplyOnAwake)
        .Field("ApplyOnStart", &Self::ApplyOnStart)
        .Field("ApplyOnUpdate", &Self::ApplyOnUpdate)
        .Field("ShowOptionsInEditor", &Self::ShowOptionsInEditor)
        .Method("Apply", &Self::Apply);
}

namespace PelkLayout {

void LayoutComponent::Reset() {
    // Copying from a fresh instance keeps the initialisers in the class as the one source of the
    // defaults.
    const LayoutComponent initial;
    ApplyOnAwake = initial.ApplyOnAwake;
    ApplyOnStart = initial.ApplyOnStart;
    ApplyOnUpdate = initial.ApplyOnUpdate;
    ShowOptionsInEditor = initial.ShowOptionsInEditor;
}

void LayoutComponent::Awake() {
    // Of the three hooks only this one tests Enabled itself.
    if (Enabled() && ApplyOnAwake) Apply();
}

void LayoutComponent::Start() {
    if (ApplyOnStart) Apply();
}

void LayoutComponent::Update() {
    if (ApplyOnUpdate) Apply();
}

} // namespace PelkLayout
