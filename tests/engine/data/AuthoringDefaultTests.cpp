#include "EngineTest.h"

#include "engine/core/Behaviour.h"
#include "engine/data/Reflect.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/ValueSerializer.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Types whose registrations the check must catch (or let pass); the walk over the registry leaves them out.
namespace Planted {

class Repeats : public Engine::Behaviour {
public:
    float m_Speed = 2.0f; // given 2.5: an authoring default that differs
    int m_Lives = 3;      // given 3: a repeat
    Engine::Vector2 m_At; // given (0, 0): a repeat of the default construction
};

struct RepeatsInARecord {
    std::string m_Name = "north"; // given "north": a repeat
    float m_Wait = 1.0f;          // given 0.5
};

// The base's given default repeats what one derived type's constructor leaves, not the other's.
class Sized : public Engine::Behaviour {
public:
    float m_Size = 1.0f;
};
class KeepsSize : public Sized {};
class GrowsSize : public Sized {
public:
    GrowsSize() { m_Size = 2.0f; }
};

} // namespace Planted

ENGINE_TYPE(Planted::Repeats, "Planted.Repeats") {
    type.Base<Engine::Behaviour>()
        .Field("m_Speed", &Self::m_Speed, 2.5f)
        .Field("m_Lives", &Self::m_Lives, 3)
        .Field("m_At", &Self::m_At, Engine::Vector2(0.0f, 0.0f));
}

ENGINE_TYPE(Planted::RepeatsInARecord, "Planted.RepeatsInARecord") {
    type.Field("m_Name", &Self::m_Name, "north").Field("m_Wait", &Self::m_Wait, 0.5f);
}

ENGINE_TYPE(Planted::Sized, "Planted.Sized") {
    type.Base<Engine::Behaviour>().Abstract().Field("m_Size", &Self::m_Size, 1.0f);
}

ENGINE_TYPE(Planted::KeepsSize, "Planted.KeepsSize") {
    type.Base<Planted::Sized>();
}

ENGINE_TYPE(Planted::GrowsSize, "Planted.GrowsSize") {
    type.Base<Planted::Sized>();
}

namespace {

using Engine::Type;
using testing::ElementsAre;

// "Type.field" for each field whose given authoring default is the value a newly made instance already holds
// (compared as the registry writes them). A base's field is a repeat only when it is one in every creatable
// type of the walk that has it: a derived constructor may leave another value.
std::vector<std::string> RepeatedDefaults(const std::vector<const Type*>& types) {
    std::map<const Engine::FieldInfo*, bool> repeats;
    const Engine::ValueWriteContext context;
    for (const Type* type : types) {
        std::unique_ptr<Engine::Object> object =
            type->Category() == Engine::TypeCategory::Object ? type->Create() : nullptr;
        std::shared_ptr<void> record = type->CreateRecord();
        if (!object && !record) continue;
        for (const Engine::FieldInfo* field : type->Fields()) {
            if (!field->applyDefault) continue;
            void* owner = object ? field->owner->InstancePointer(object.get()) : record.get();
            if (!owner) continue;
            const nlohmann::ordered_json made =
                Engine::ValueSerializer::Write(*field->valueType, field->access(owner), context);
            field->applyDefault(owner);
            const bool same = made == Engine::ValueSerializer::Write(*field->valueType, field->access(owner), context);
            auto [entry, added] = repeats.emplace(field, same);
            if (!added) entry->second = entry->second && same;
        }
    }
    std::vector<std::string> names;
    for (const auto& [field, repeat] : repeats)
        if (repeat) names.push_back(field->owner->FullName() + "." + field->name);
    std::sort(names.begin(), names.end());
    return names;
}

bool IsPlanted(const Type* type) {
    return type->FullName().rfind("Planted.", 0) == 0;
}

class AuthoringDefaultTest : public Support::EngineTest {};

// A registration gives a default only where it differs from what the constructor leaves (else the two-argument
// Field, which reads the initialiser): every type of the engine and the game, made fresh, is checked.
TEST_F(AuthoringDefaultTest, NoRegistrationRepeatsTheInitialiser) {
    std::vector<const Type*> types = Type::All();
    std::erase_if(types, IsPlanted);
    std::string repeats;
    for (const std::string& name : RepeatedDefaults(types))
        repeats += "\n  " + name;
    EXPECT_TRUE(repeats.empty()) << "given defaults equal to the initialiser (register these with Field(name, member)):"
                                 << repeats;
}

TEST_F(AuthoringDefaultTest, TheCheckFindsAPlantedRepeat) {
    std::vector<const Type*> types = Type::All();
    std::erase_if(types, [](const Type* type) { return !IsPlanted(type); });
    ASSERT_EQ(types.size(), 5u);
    // m_Speed and m_Wait differ; m_Size is left at 2 by GrowsSize.
    EXPECT_THAT(RepeatedDefaults(types),
                ElementsAre("Planted.Repeats.m_At", "Planted.Repeats.m_Lives", "Planted.RepeatsInARecord.m_Name"));
    // Without the type that changes it, the base's default is a repeat too.
    EXPECT_THAT(RepeatedDefaults({Type::Find("Planted.KeepsSize")}), ElementsAre("Planted.Sized.m_Size"));
}

} // namespace
