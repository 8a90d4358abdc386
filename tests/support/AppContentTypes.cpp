// The registrations of AppContentTypes.h, linked into every test executable with the rest of the support.
#include "AppContentTypes.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(AppTest::FlyingContent, "AppTest.FlyingContent") {
    type.Base<PelkApp::Content::ContentInfo>();
}

ENGINE_TYPE(AppTest::FlyingContentVariant, "AppTest.FlyingContentVariant") {
    type.Base<AppTest::FlyingContent>();
}

ENGINE_TYPE(AppTest::PuzzleContent, "AppTest.PuzzleContent") {
    type.Base<AppTest::FlyingContent>();
}
