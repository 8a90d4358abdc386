#include "src/game/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::ContentInfo, "Aerivo.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}
