/*
 * Answers questions about registered types and reaches their members by name. Lookups walk the
 * chain from the type to its bases, and calls then check the target's class and convert its
 * pointer to the class that declared the member. Static lookups are passed on to the registry.
 */
#include "engine/data/Type.h"

#include "engine/data/TypeRegistry.h"

namespace Engine {

std::vector<const Type*> Type::BaseChain() const {
    std::vector<const Type*> chain;
    // The limit of 64 types ends the walk even if the base links form a loop.
    for (const Type* t = this; t && chain.size() < 64; t = t->m_Base)
        chain.push_back(t);
    return chain;
}

// Compares addresses, so it relies on one Type instance per registered type.
bool Type::Is(const Type& other) const {
    for (const Type* t : BaseChain())
        if (t == &other) return true;
    return false;
}

bool Type::IsComponent() const {
    return m_IsComponent;
}

std::vector<const FieldInfo*> Type::Fields() const {
    std::vector<const Type*> chain = BaseChain();
    std::vector<const FieldInfo*> fields;
    // Walks the chain backwards to put the root base's fields first. The pointers lead into each
    // type's own field list.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& field : (*it)->m_Fields)
            fields.push_back(&field);
    return fields;
}

const FieldInfo* Type::FindField(std::string_view name) const {
    const std::vector<const Type*> chain = BaseChain();
    for (const Type* t : chain)
        for (const FieldInfo& field : t->m_Fields)
            if (field.name == name) return &field;
    // Former names get a second pass, so a current name anywhere in the chain wins. If this type
    // has the alias "speed" and its base a field "speed", the base's field is returned.
    for (const Type* t : chain)
        for (const FieldInfo& field : t->m_Fields)
            for (const std::string& alias : field.aliases)
                if (alias == name) return &field;
    return nullptr;
}

// The nearest type wins, so a derived method hides a base method of the same name.
const MethodInfo* Type::FindMethod(std::string_view name) const {
    for (const Type* t : BaseChain())
        for (const MethodInfo& method : t->m_Methods)
            if (method.name == name) return &method;
    return nullptr;
}

bool Type::Invoke(Object& target, std::string_view method) const {
    const MethodInfo* info = FindMethod(method);
    if (!info || !info->call || !Cast(&target)) return false;
    // The method may be declared by a base, so its owner supplies the pointer. The Cast check
    // above is stricter: the target must be of this type, not just of the owner's.
    void* self = info->owner->InstancePointer(&target);
    if (!self) return false;
    info->call(self);
    return true;
}

bool Type::Invoke(Object& target, std::string_view method, const std::string& text) const {
    const MethodInfo* info = FindMethod(method);
    if (!info || !info->callWithText || !Cast(&target)) return false;
    void* self = info->owner->InstancePointer(&target);
    if (!self) return false;
    info->callWithText(self, text);
    return true;
}

bool Type::InvokeBool(Object& target, std::string_view method) const {
    const MethodInfo* info = FindMethod(method);
    if (!info || !info->ask || !Cast(&target)) return false;
    void* self = info->owner->InstancePointer(&target);
    // A missing method and an answer of false look the same to the caller.
    return self && info->ask(self);
}

const PropertyInfo* Type::FindProperty(std::string_view name) const {
    for (const Type* t : BaseChain())
        for (const PropertyInfo& property : t->m_Properties)
            if (property.name == name) return &property;
    return nullptr;
}

bool Type::SetProperty(Object& target, std::string_view property, std::function<void()> callback) const {
    const PropertyInfo* info = FindProperty(property);
    // Every check precedes the move of the callback into the setter.
    if (!info || !info->setCallback || !Cast(&target)) return false;
    void* self = info->owner->InstancePointer(&target);
    if (!self) return false;
    info->setCallback(self, std::move(callback));
    return true;
}

Object* Type::GetStaticProperty(std::string_view property) const {
    const PropertyInfo* info = FindProperty(property);
    return info && info->getStatic ? info->getStatic() : nullptr;
}

std::unique_ptr<Object> Type::Create() const {
    return m_Factory ? m_Factory() : nullptr;
}

std::unique_ptr<Object> Type::CreateWithAuthoringDefaults() const {
    std::unique_ptr<Object> object = Create();
    if (object) ApplyAuthoringDefaults(object.get());
    return object;
}

void Type::ApplyAuthoringDefaults(void* instance) const {
    if (!instance) return;
    // Base fields come first, so a derived type's defaults are applied after those of its bases.
    for (const FieldInfo* field : Fields()) {
        if (!field->applyDefault) continue;
        // For object types the void pointer must have been made from an Object*, or this cast is
        // invalid. Records have no such conversion and are used at their own address.
        void* owner = m_Category == TypeCategory::Object ? field->owner->InstancePointer(static_cast<Object*>(instance))
                                                         : instance;
        if (owner) field->applyDefault(owner);
    }
}

// An empty optional marks an unknown name, since 0 can be a real value.
std::optional<int64_t> Type::EnumValueOf(std::string_view name) const {
    for (const EnumValue& value : m_EnumValues)
        if (value.name == name) return value.value;
    return std::nullopt;
}

std::string Type::EnumNameOf(int64_t value) const {
    for (const EnumValue& entry : m_EnumValues)
        if (entry.value == value) return entry.name;
    return {};
}

const Type* Type::Find(std::string_view fullName) {
    return TypeRegistry::Find(fullName);
}

const Type* Type::Find(const std::type_info& cppType) {
    return TypeRegistry::Find(cppType);
}

std::vector<const Type*> Type::All() {
    return TypeRegistry::All();
}

} // namespace Engine
