/*
 * Makes the shared text renderer on request; a reference taken before ResetStatics must not be
 * used afterwards.
 */
#include "src/debug/Label.h"

#include "engine/core/StaticResets.h"

namespace PelkDebug {

ENGINE_STATIC_RESET(Label::ResetStatics);

TextRenderer& Label::DebugTextRenderer() {
    if (!s_DebugTextRenderer) s_DebugTextRenderer = std::make_unique<TextRenderer>(FontSize);
    return *s_DebugTextRenderer;
}

} // namespace PelkDebug
