/*
 * Looks up an anchor on an alignable, passing null through when there is none to ask.
 */
#include "src/playset/core/AlignableUtil.h"

#include "src/playset/core/Alignable.h"

namespace PelkPlayset::Core {

AlignableAnchor* AlignableUtil::AnchorOf(Core::Alignable* alignable, const Engine::Type* type) {
    return alignable ? alignable->GetAnchor(type) : nullptr;
}

} // namespace PelkPlayset::Core
