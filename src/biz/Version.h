#pragma once

namespace PelkBiz {

// The business layer's version, sent to its services as "pelkbiz_sdk_version".
class Version {
public:
    static constexpr int Current = 5;
};

} // namespace PelkBiz
