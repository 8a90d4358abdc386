#pragma once
#include "engine/core/LogMessage.h"
#include <exception>
#include <functional>
#include <string>
namespace Engine {
class Log {
public:
    static void Info(const std::string& m, const Object* c = nullptr) { Emit(LogType::Log, m, c); }
    static void Warning(const std::string& m, const Object* c = nullptr) { Emit(LogType::Warning, m, c); }
    static void Error(const std::string& m, const Object* c = nullptr) { Emit(LogType::Error, m, c); }
    static void Exception(std::exception_ptr e, const Object* c = nullptr) {
        std::string text = "Exception: unknown";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            text = std::string("Exception: ") + x.what();
        } catch (...) {
        }
        Emit(LogType::Exception, text, c);
    }
    static int AddHandler(std::function<void(const LogMessage&)> h) {
        Handlers().push_back(std::move(h));
        return (int)Handlers().size();
    }
    static void RemoveHandler(int) {}
    static void ResetForTests() { Handlers().clear(); }
    static void SetConsoleEnabled(bool) {}

private:
    static std::vector<std::function<void(const LogMessage&)>>& Handlers() {
        static std::vector<std::function<void(const LogMessage&)>> h;
        return h;
    }
    static void Emit(LogType t, const std::string& m, const Object* c) {
        for (auto& h : Handlers())
            h({t, m, {}, c});
    }
};
} // namespace Engine
