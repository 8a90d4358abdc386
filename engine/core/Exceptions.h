#pragma once
#include <stdexcept>
namespace Engine {
struct ArgumentException : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace Engine
