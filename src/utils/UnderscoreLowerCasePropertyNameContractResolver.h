#pragma once

#include "src/utils/IContractResolver.h"
#include "src/utils/JsonConvertStringExtensions.h"

namespace PelkUtils {

// FooBar is written and read under foo_bar.
class UnderscoreLowerCasePropertyNameContractResolver : public IContractResolver {
public:
    std::string ResolvePropertyName(const std::string& memberName) const override {
        return JsonConvertStringExtensions::PascalToUnderscoreCase(memberName);
    }
};

} // namespace PelkUtils
