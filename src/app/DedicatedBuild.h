#pragma once

#include "src/app/content/ContentInfo.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkApp {

// Names the contents a build of a single content was made for; authored data that nothing at run time reads.
class DedicatedBuild : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(DedicatedBuild);

public:
    using ContentInfoList = std::vector<Engine::Asset<Content::ContentInfo>>;

    const ContentInfoList& ContentInfo() const { return m_ContentInfo; }
    void SetContentInfo(ContentInfoList contents) { m_ContentInfo = std::move(contents); }

private:
    ContentInfoList m_ContentInfo;
};

} // namespace PelkApp
