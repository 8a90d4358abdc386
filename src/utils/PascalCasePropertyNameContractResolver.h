#pragma once

#include "src/utils/IContractResolver.h"
#include "src/utils/JsonConvertStringExtensions.h"

namespace PelkUtils {

// foo_bar is written and read under FooBar. No named setting uses it.
class PascalCasePropertyNameContractResolver : public IContractResolver {
public:
    std::string ResolvePropertyName(const std::string& memberName) const override {
        return JsonConvertStringExtensions::UnderscoreWordsToPascalCase(memberName);
    }
};

} // namespace PelkUtils
