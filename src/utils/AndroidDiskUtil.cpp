/*
 * Asks a native plug-in for free and total bytes and judges whether space is low. Both queries run
 * through one helper that turns a failure into an empty optional, which the callers replace with
 * Unknown.
 */
#include "src/utils/AndroidDiskUtil.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/native/NativePlugins.h"

#include <optional>

namespace PelkUtils {

namespace {

constexpr const char* PluginClass = "com.tovrel.pelkutils.DiskUtil";

void ResetThresholds() {
    // With no override set, IsAvailableDiskSpaceLow falls back to LowDiskSpaceThreshold.
    AndroidDiskUtil::LowDiskSpaceThresholdFunc = nullptr;
}
ENGINE_STATIC_RESET(ResetThresholds);

// The plug-in's byte count, or none after logging why ("availableBytes" / "totalBytes").
std::optional<int64_t> Query(const char* method, const char* what, bool externalStorage) {
    auto& plugins = Engine::NativePlugins::Get();
    auto object = plugins.New(PluginClass);
    // When the object could not be created, its failed result becomes the answer, so the check
    // below handles both kinds of failure.
    Engine::NativeCallResult answer = object.Ok() ? plugins.CallStatic(PluginClass, method, {externalStorage}) : object;
    if (!answer.Ok() || !answer.value.IsInt()) {
        Engine::Log::Error(std::string("Failed to get disk space ") + what +
                           ". Reason: " + (answer.Ok() ? std::string("the answer is not a number") : answer.error));
        return std::nullopt;
    }
    return answer.value.AsInt64();
}

} // namespace

int64_t AndroidDiskUtil::AvailableBytes(bool externalStorage) {
    return Query("_GetAvailableBytes", "availableBytes", externalStorage).value_or(Unknown);
}

int64_t AndroidDiskUtil::TotalBytes(bool externalStorage) {
    return Query("_GetTotalBytes", "totalBytes", externalStorage).value_or(Unknown);
}

int64_t AndroidDiskUtil::LowDiskSpaceThreshold(bool externalStorage) {
    // Integer division drops the remainder: a total of 1005 bytes gives 100.
    return TotalBytes(externalStorage) / 10;
}

bool AndroidDiskUtil::IsAvailableDiskSpaceLow(bool externalStorage) {
    const int64_t available = AvailableBytes(externalStorage);
    const int64_t threshold =
        LowDiskSpaceThresholdFunc ? LowDiskSpaceThresholdFunc(externalStorage) : LowDiskSpaceThreshold(externalStorage);
    // Equality counts as low: 100 bytes free against a threshold of 100 answers true.
    return available <= threshold;
}

} // namespace PelkUtils
