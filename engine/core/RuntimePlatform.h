/*
 * Lists the platforms the runtime can report and declares their conversion to text.
 */
#pragma once

namespace Engine {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    WebGLPlayer,
    LinuxEditor,
    WindowsEditor,
    OSXEditor,
};

const char* ToString(RuntimePlatform platform);

} // namespace Engine
