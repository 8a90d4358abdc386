#pragma once
namespace Engine {
struct Random {
    static void ResetForTests() {}
    static void InitState(int) {}
};
} // namespace Engine
