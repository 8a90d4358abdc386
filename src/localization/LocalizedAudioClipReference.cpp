/*
 * Registers the audio clip reference by name, with its stored fields inherited from
 * LocalizedResourceReferenceBase.
 */
#include "src/localization/LocalizedAudioClipReference.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLocalization::LocalizedAudioClipReference, "PelkLocalization.LocalizedAudioClipReference") {
    type.Base<PelkLocalization::LocalizedResourceReferenceBase>();
}
