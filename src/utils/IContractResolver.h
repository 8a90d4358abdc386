#pragma once

#include <string>

namespace PelkUtils {

// The member-naming policy of the JSON reader and writer: the key a member is written under and read
// from. The default keeps names as they are.
class IContractResolver {
public:
    virtual ~IContractResolver() = default;
    virtual std::string ResolvePropertyName(const std::string& memberName) const { return memberName; }
};

} // namespace PelkUtils
