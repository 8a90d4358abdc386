/*
 * Maps property names to small integer ids and back through one process-wide table guarded by a
 * mutex. Entries are only added, so an id stays valid once given out.
 */
#include "engine/render/Shader.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {
struct Table {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    // The empty entry fills slot 0, so the first registered name gets id 1 and 0 stays unknown.
    std::vector<std::string> names{""};
};
Table& GetTable() {
    static Table table;
    return table;
}
} // namespace

int Shader::PropertyToID(std::string_view name) {
    Table& t = GetTable();
    std::lock_guard lock(t.mutex);
    // The candidate id is the index the name will take in names, so both containers must grow
    // together under the lock. A known name keeps its earlier id.
    auto [it, added] = t.ids.try_emplace(std::string(name), static_cast<int>(t.names.size()));
    if (added) t.names.emplace_back(name);
    return it->second;
}

std::string Shader::IdToName(int id) {
    Table& t = GetTable();
    std::lock_guard lock(t.mutex);
    return id > 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<size_t>(id)] : std::string();
}

int Shader::BendId() {
    // The static keeps later calls from taking the table's lock.
    static const int id = PropertyToID("_Bend");
    return id;
}

int Shader::AmplitudeId() {
    static const int id = PropertyToID("_Amplitude");
    return id;
}

int Shader::WavelengthId() {
    static const int id = PropertyToID("_Wavelength");
    return id;
}

int Shader::PhaseId() {
    static const int id = PropertyToID("_Phase");
    return id;
}

bool Shader::Declares(std::string_view shaderName, int id) {
    if (shaderName == BendName) return id == BendId();
    if (shaderName == WaveName) return id == AmplitudeId() || id == WavelengthId() || id == PhaseId();
    return false;
}

} // namespace Engine
