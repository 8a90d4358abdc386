/*
 * Refuses every query of the editor form by throwing from one shared helper. The arguments are
 * left unnamed because none is looked at.
 */
#include "src/core/resources/ResourceMapEditorAdaptor.h"

#include "src/core/resources/ResourceReference.h"

#include "engine/core/Exceptions.h"

namespace PelkCore::Resources {

namespace {

// Being noreturn lets the callers below end without a return statement although they promise a
// value.
[[noreturn]] void EditorOnly() {
    throw Engine::InvalidOperationException("The resource map's editor form is not available in the app.");
}

} // namespace

bool ResourceMapEditorAdaptor::Contains(std::string_view) {
    EditorOnly();
}

std::string ResourceMapEditorAdaptor::GetAssetBundleName(std::string_view) {
    EditorOnly();
}

std::string ResourceMapEditorAdaptor::GetAssetPath(std::string_view) {
    EditorOnly();
}

std::string ResourceMapEditorAdaptor::GetResourcePath(std::string_view) {
    EditorOnly();
}

Engine::Asset<ResourceReference> ResourceMapEditorAdaptor::GetResourceReference(std::string_view) {
    EditorOnly();
}

} // namespace PelkCore::Resources
