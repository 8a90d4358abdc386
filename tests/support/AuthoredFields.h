#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/DataErrors.h"
#include "engine/data/Type.h"
#include "engine/data/ValueSerializer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Support {

// Adds a component and reads the given authored fields into it as a content file's are (before it starts); a
// test's own subclass reads them as its registered base As.
template <class T, class As = T> T* AddAuthored(Engine::GameObject* object, const std::string& fields = "{}") {
    T* component = object->AddComponent<T>();
    Engine::DataErrors errors("fields");
    Engine::ValueReadContext context;
    context.errors = &errors;
    Engine::ValueSerializer::ReadFields(*Engine::Type::Of<As>(), static_cast<Engine::Object*>(component),
                                        nlohmann::json::parse(fields), context, "$");
    EXPECT_EQ(errors.Count(), 0) << fields;
    return component;
}

} // namespace Support
