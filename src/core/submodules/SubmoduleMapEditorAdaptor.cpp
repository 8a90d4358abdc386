/*
 * Gives the submodule map's editor queries the same signatures as its working ones, but ends each
 * in one shared exception before its argument is looked at.
 */
#include "src/core/submodules/SubmoduleMapEditorAdaptor.h"

#include "engine/core/Exceptions.h"

namespace PelkCore::Submodules {

namespace {

// Must not return: the value-returning methods below have no return statement and rely on this
// throw to leave them.
[[noreturn]] void EditorOnly() {
    throw Engine::InvalidOperationException("The submodule map's editor form is not available in the app.");
}

} // namespace

std::vector<const Engine::Type*> SubmoduleMapEditorAdaptor::SubmoduleTypes() {
    EditorOnly();
}

bool SubmoduleMapEditorAdaptor::Contains(const Engine::Type*) {
    EditorOnly();
}

std::string SubmoduleMapEditorAdaptor::GetSubmoduleName(const Engine::Type*) {
    EditorOnly();
}

std::string SubmoduleMapEditorAdaptor::GetSubmodulePath(const Engine::Type*) {
    EditorOnly();
}

std::string SubmoduleMapEditorAdaptor::GetAbsoluteSubmodulePath(const Engine::Type*) {
    EditorOnly();
}

const Engine::Type* SubmoduleMapEditorAdaptor::GetSubmoduleType(std::string_view) {
    EditorOnly();
}

} // namespace PelkCore::Submodules
