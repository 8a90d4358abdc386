/*
 * Turns a localized reference into a load of one language's asset. Each Load or LoadAsync gets a
 * ResourceReference from the base class, by identifier, language or locale, and Make wraps it in a
 * request typed to T. The language is chosen once, at the call, so a later change of the current
 * locale does not alter a request already made.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/data/Type.h"
#include "src/localization/Language.h"
#include "src/localization/Locale.h"
#include "src/localization/LocalizedResourceReferenceBase.h"
#include "src/localization/LocalizedResourceReferenceLoaderRequest.h"

#include <memory>
#include <string>

namespace PelkLocalization {

// A localized reference to assets of type T, with the loads of the chosen language's asset. With the
// default type argument it is the plain localized reference to any asset.
template <class T = Engine::Object> class LocalizedResourceReference : public LocalizedResourceReferenceBase {
public:
    using Request = LocalizedResourceReferenceLoaderRequest<T>;

    const Engine::Type* GetResourceType() const override { return Engine::Type::Of<T>(); }

    std::shared_ptr<Request> Load() { return Load(Locale::Current()); }
    std::shared_ptr<Request> Load(const std::string& identifier) {
        return Make(GetResourceReference(identifier), false);
    }
    std::shared_ptr<Request> Load(const Language& language) { return Make(GetResourceReference(language), false); }
    std::shared_ptr<Request> Load(const Locale& locale) { return Make(GetResourceReference(locale), false); }
    std::shared_ptr<Request> LoadAsync() { return LoadAsync(Locale::Current()); }
    std::shared_ptr<Request> LoadAsync(const std::string& identifier) {
        return Make(GetResourceReference(identifier), true);
    }
    std::shared_ptr<Request> LoadAsync(const Language& language) { return Make(GetResourceReference(language), true); }
    std::shared_ptr<Request> LoadAsync(const Locale& locale) { return Make(GetResourceReference(locale), true); }

private:
    // The reference is null when the language has no valid entry. A request is made even then, and
    // a std::exception thrown by the loader ends up in its Error() instead of reaching the caller.
    static std::shared_ptr<Request> Make(const std::shared_ptr<PelkCore::Resources::ResourceReference>& reference,
                                         bool async) {
        return std::make_shared<Request>(reference.get(), async);
    }
};

} // namespace PelkLocalization
