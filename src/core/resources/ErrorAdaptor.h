#pragma once

#include "src/core/resources/IResourceReferenceAdaptor.h"

namespace PelkCore::Resources {

// A load that failed before it began: done from the start, with no asset.
class ErrorAdaptor : public IResourceReferenceAdaptor {
public:
    explicit ErrorAdaptor(std::string error) : m_Error(std::move(error)) {}

    std::shared_ptr<Engine::Object> Asset() const override { return nullptr; }
    std::string Error() const override { return m_Error; }
    bool IsDone() const override { return true; }
    bool KeepWaiting() const override { return false; }

private:
    std::string m_Error;
};

} // namespace PelkCore::Resources
