/*
 * Builds one catchable tree rooted in a std::runtime_error subclass, so a handler can take a
 * single kind, the argument kinds together or the whole family. The message travels in the
 * standard base, while the kind's name comes from a virtual call and therefore survives a catch by
 * base reference. The argument branch also carries the name of the parameter at fault.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// The engine's exception family. what() is exactly the message given; TypeName() is the class name without
// namespace, which is what logs print in front of the message.
namespace Engine {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // Returns a literal, so the pointer outlives the exception object. A new subclass needs its
    // own override, or it reports its parent's name.
    virtual const char* TypeName() const { return "Exception"; }
};

class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const override { return "InvalidOperationException"; }
};

// A handler for this type also takes its null and out-of-range subclasses, so their handlers must
// come before it.
class ArgumentException : public Exception {
public:
    // The parameter name is stored beside the message and is not added to its text.
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(message), m_ParamName(std::move(paramName)) {}
    const char* TypeName() const override { return "ArgumentException"; }
    // Empty when the thrower did not name the parameter.
    const std::string& ParamName() const { return m_ParamName; }

private:
    std::string m_ParamName;
};

class ArgumentNullException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
    const char* TypeName() const override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
    const char* TypeName() const override { return "ArgumentOutOfRangeException"; }
};

class FormatException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const override { return "FormatException"; }
};

class NotSupportedException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const override { return "NotSupportedException"; }
};

class NullReferenceException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const override { return "NullReferenceException"; }
};

class KeyNotFoundException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const override { return "KeyNotFoundException"; }
};

class ApplicationException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const override { return "ApplicationException"; }
};

class DivideByZeroException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const override { return "DivideByZeroException"; }
};

// Sits outside the argument branch, so a handler for ArgumentOutOfRangeException does not take it.
class IndexOutOfRangeException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const override { return "IndexOutOfRangeException"; }
};

} // namespace Engine
