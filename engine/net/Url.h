#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// An absolute web address as the transfer library reads it: the one parser for every place that asks for an
// address's scheme, host or port, so that what an allow-list looks at is the host the request goes to. The user
// information ("name:secret@") is never part of the host.
//
// Refused (nullopt): text the library does not read as an absolute address, a port outside 0..65535, an address
// not written "scheme://host..." (but "file:///path"), and any text holding a backslash, white space or a control
// character: web views and other readers split those differently.
class Url {
public:
    static std::optional<Url> Parse(std::string_view text);

    // The address written back by the library (percent-encoded host decoded, numeric hosts as dotted quads).
    const std::string& Text() const { return m_Text; }
    // Lower case: "https".
    const std::string& Scheme() const { return m_Scheme; }
    // Lower case, otherwise as written (a trailing dot stays); an IPv6 literal keeps its brackets ("[::1]"); "" for an
    // address without a host (file:///).
    const std::string& Host() const { return m_Host; }
    // The written port, else the scheme's default (0 when it has none).
    int Port() const { return m_Port; }
    bool HasUserInfo() const { return m_HasUserInfo; }
    // "scheme://host[:port]/path": no user information, query or fragment (the port only when written).
    const std::string& Location() const { return m_Location; }
    // After '?' and before '#', without the '?'; "" when there is none.
    const std::string& Query() const { return m_Query; }
    bool IsHttps() const { return m_Scheme == "https"; }
    bool IsHttp() const { return m_Scheme == "http"; }

    // A reference (absolute, or relative such as a redirect's "Location: /next") read against this address.
    std::optional<Url> Resolve(std::string_view reference) const;

private:
    static std::optional<Url> FromHandle(void* handle);

    std::string m_Text, m_Scheme, m_Host, m_Location, m_Query;
    int m_Port = 0;
    bool m_HasUserInfo = false;
};

} // namespace Engine
