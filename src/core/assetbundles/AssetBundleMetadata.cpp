/*
 * Reads one bundle entry from JSON, checking its values, and writes it back in the same form. The
 * reading helpers treat a missing or null key as empty or 0 and throw on a wrong kind; the
 * constructor then checks the ranges and the hash before it stores them.
 */
#include "src/core/assetbundles/AssetBundleMetadata.h"

#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"

#include "engine/core/Exceptions.h"

namespace PelkCore::AssetBundles {

namespace {

std::string ReadText(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return {};
    if (!it->is_string()) throw Engine::ArgumentException(std::string("\"") + key + "\" is not a string", key);
    return it->get<std::string>();
}

long long ReadInteger(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return 0;
    // 1.0 parses as a floating-point number and is refused, while 1 passes.
    if (!it->is_number_integer() && !it->is_number_unsigned())
        throw Engine::ArgumentException(std::string("\"") + key + "\" is not a whole number", key);
    // An unsigned value above INT64_MAX does not fit the result, so it becomes -1, which both
    // callers' range checks refuse. For example, a crc of 9223372036854775808 comes back as -1 and
    // throws.
    return it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX ? -1 : it->get<long long>();
}

} // namespace

AssetBundleMetadata::AssetBundleMetadata(std::string name, Engine::Hash128 hash, uint32_t crc, std::string path,
                                         AssetBundleAdaptorType adaptorType)
    : m_Name(std::move(name)), m_Hash(hash), m_Crc(crc), m_Path(std::move(path)), m_AdaptorType(adaptorType) {}

AssetBundleMetadata::AssetBundleMetadata(const nlohmann::json& record) {
    if (!record.is_object()) throw Engine::ArgumentException("a bundle entry is not an object", "record");
    m_Name = ReadText(record, "name");
    const std::optional<Engine::Hash128> hash = Engine::Hash128::Parse(ReadText(record, "hash"));
    if (!hash) throw Engine::ArgumentException("\"hash\" is not 32 hexadecimal digits", "hash");
    m_Hash = *hash;
    const long long crc = ReadInteger(record, "crc");
    // Checked in 64 bits before narrowing: 4294967296 is refused here, where the cast alone would
    // make it 0.
    if (crc < 0 || crc > UINT32_MAX) throw Engine::ArgumentException("\"crc\" is not an unsigned 32-bit number", "crc");
    m_Crc = static_cast<uint32_t>(crc);
    m_Path = ReadText(record, "path");
    const std::optional<AssetBundleAdaptorType> type =
        AssetBundleAdaptorTypeExtensions::FromValue(ReadInteger(record, "adaptorType"));
    if (!type) throw Engine::ArgumentException("\"adaptorType\" is not 0 to 4", "adaptorType");
    m_AdaptorType = *type;
}

nlohmann::ordered_json AssetBundleMetadata::ToJson() const {
    nlohmann::ordered_json record;
    record["name"] = m_Name;
    record["hash"] = m_Hash.ToString();
    record["crc"] = m_Crc;
    record["path"] = m_Path;
    // Written as a number, since the reading side takes a number and not a name.
    record["adaptorType"] = static_cast<int>(m_AdaptorType);
    return record;
}

std::string AssetBundleMetadata::ToJsonString(bool prettyPrint) const {
    return ToJson().dump(prettyPrint ? 4 : -1);
}

} // namespace PelkCore::AssetBundles
