#pragma once

#include "src/utils/IContractResolver.h"

#include <memory>

namespace PelkUtils {

// Settings of the JSON reader and writer; only the naming policy differs from the defaults here.
struct JsonSerializerSettings {
    std::shared_ptr<const IContractResolver> ContractResolver;
};

} // namespace PelkUtils
