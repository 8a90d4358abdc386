/*
 * Converts values in memory to JSON and back, guided by a ValueType that gives each value's kind,
 * width and accessors. Read and Write switch on the kind and mostly hand over to a helper for it;
 * lists and records call back into these entry points, so nested data recurses. Problems are
 * reported under a path such as `root.items[2].x`, and reading goes on with the next field or
 * element where it can, so one pass can collect many. Object and asset references are turned into
 * ids and back by callbacks in the context, which may be absent.
 */
#include "engine/data/ValueSerializer.h"

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/data/DataErrors.h"
#include "engine/data/Type.h"
#include "engine/data/ValueType.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Engine {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The error sink is optional; without it the message is dropped and the caller has just the
// returned result to go by.
void Fail(ValueReadContext& context, const std::string& path, const std::string& message) {
    if (context.errors) context.errors->Report(path, message);
}

// Returns false so that a caller can report and fail in one statement. For a string where a number
// belongs, the message reads "expected a number, got string".
bool Expect(ValueReadContext& context, const std::string& path, const std::string& what, const json& value) {
    Fail(context, path, "expected " + what + ", got " + (value.is_discarded() ? "nothing" : value.type_name()));
    return false;
}

// JSON has no literal for infinity or NaN, so three exact strings stand for them. Other strings
// are refused, even "1.5", and `out` is left alone on failure.
bool ReadFloat(const json& value, double& out) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "Infinity")
            out = std::numeric_limits<double>::infinity();
        else if (text == "-Infinity")
            out = -std::numeric_limits<double>::infinity();
        else if (text == "NaN")
            out = std::numeric_limits<double>::quiet_NaN();
        else
            return false;
        return true;
    }
    return false;
}

// The JSON library would print a non-finite number as null, which ReadFloat refuses; these strings
// are the ones it accepts.
ordered_json WriteFloat(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// The shortest decimal that reads back as the same float (0.1f is written 0.1, not 0.10000000149011612).
ordered_json WriteFloat(float value) {
    if (!std::isfinite(value)) return WriteFloat(static_cast<double>(value));
    char text[32];
    // to_chars gives the shortest text for the float but no terminator, which strtod needs.
    // Parsing that text as a double gives the double nearest to 0.1, which then prints as 0.1; a
    // direct cast would carry over the float's rounding error.
    auto result = std::to_chars(text, text + sizeof(text), value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

// An array of exactly `count` numbers.
bool ReadFloats(const json& value, float* out, size_t count, ValueReadContext& context, const std::string& path) {
    if (!value.is_array() || value.size() != count)
        return Expect(context, path, "an array of " + std::to_string(count) + " numbers", value);
    // Values are parsed here first, so a bad element leaves `out` untouched. There is room for
    // four numbers, the largest count that callers in this file pass.
    double parsed[4] = {};
    for (size_t i = 0; i < count; ++i)
        if (!ReadFloat(value[i], parsed[i]))
            return Expect(context, path + "[" + std::to_string(i) + "]", "a number", value[i]);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(parsed[i]);
    return true;
}

// Reads `count` floats in a row from the given address. Callers pass the address of a struct's
// first component, so the components must lie side by side in declaration order.
ordered_json WriteFloats(const float* values, size_t count) {
    ordered_json array = ordered_json::array();
    for (size_t i = 0; i < count; ++i)
        array.push_back(WriteFloat(values[i]));
    return array;
}

// One signed byte gives -128..127 and one unsigned byte 0..255. The maximum is unsigned so that it
// can hold the top of the unsigned 64-bit range. 64 bits is handled apart because shifting 1 by 64
// is undefined and negating the lowest int64_t overflows. A width outside 1 to 8 bytes is refused.
bool IntRange(int bytes, bool isSigned, int64_t& min, uint64_t& max) {
    const int bits = bytes * 8;
    if (bits <= 0 || bits > 64) return false;
    if (isSigned) {
        min = bits == 64 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (bits - 1));
        max = bits == 64 ? uint64_t(std::numeric_limits<int64_t>::max()) : (uint64_t(1) << (bits - 1)) - 1;
    } else {
        min = 0;
        max = bits == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << bits) - 1;
    }
    return true;
}

// Integers only: 1.5 is refused rather than truncated; 2.0 is taken as 2.
bool ReadInteger(const json& value, int bytes, bool isSigned, int64_t& out) {
    int64_t min = 0;
    uint64_t max = 0;
    if (!IntRange(bytes, isSigned, min, max)) return false;
    // This test must come first, since is_number_integer is also true for unsigned values. The
    // parser stores a number without a minus sign as unsigned, so here the upper limit is what
    // matters, and parsed negative numbers go on to the next branch.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > max) return false;
        // A value above the int64_t range keeps its bit pattern: 18446744073709551615 becomes -1
        // here, and StoreInt writes the same 64 bits back out.
        out = static_cast<int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t i = value.get<int64_t>();
        if (i < min) return false;
        out = i;
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d || d < static_cast<double>(min) || d > static_cast<double>(max))
            return false;
        // The largest int64_t is rounded up to 2^63 when converted to double, so the range test
        // above lets 2^63 itself through. Casting it to int64_t would be undefined, so it is
        // refused here. An unsigned 64-bit value written in float form must therefore also stay
        // below 2^63.
        if (d >= 9223372036854775808.0) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

// Keeps the low bytes of a value that the caller has already checked against the width: -1 in one
// byte is stored as 0xFF, which reads as -1 through a signed type. memcpy is used because the
// target may be an enum or another integer type of that size. Widths other than 1, 2 and 4 are
// treated as 8.
void StoreInt(void* target, int bytes, int64_t value) {
    switch (bytes) {
        case 1: {
            const auto v = static_cast<uint8_t>(value);
            std::memcpy(target, &v, 1);
            break;
        }
        case 2: {
            const auto v = static_cast<uint16_t>(value);
            std::memcpy(target, &v, 2);
            break;
        }
        case 4: {
            const auto v = static_cast<uint32_t>(value);
            std::memcpy(target, &v, 4);
            break;
        }
        default:
            std::memcpy(target, &value, 8);
            break;
    }
}

// The reverse of StoreInt. The bytes are loaded unsigned and then reinterpreted by signedness, so
// 0xFF gives -1 for a signed byte and 255 for an unsigned one.
ordered_json LoadInt(const void* source, int bytes, bool isSigned) {
    switch (bytes) {
        case 1: {
            uint8_t v;
            std::memcpy(&v, source, 1);
            return isSigned ? ordered_json(static_cast<int8_t>(v)) : ordered_json(v);
        }
        case 2: {
            uint16_t v;
            std::memcpy(&v, source, 2);
            return isSigned ? ordered_json(static_cast<int16_t>(v)) : ordered_json(v);
        }
        case 4: {
            uint32_t v;
            std::memcpy(&v, source, 4);
            return isSigned ? ordered_json(static_cast<int32_t>(v)) : ordered_json(v);
        }
        default: {
            uint64_t v;
            std::memcpy(&v, source, 8);
            return isSigned ? ordered_json(static_cast<int64_t>(v)) : ordered_json(v);
        }
    }
}

// Takes both letter cases; -1 marks a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const std::string& text, uint8_t out[4]) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Opaque unless the text has a fourth pair, which then overwrites this.
    out[3] = 255;
    // Starts after the '#' and takes two digits per component: "#FF8000" gives 255, 128, 0. A bad
    // digit may leave `out` partly filled, so callers must ignore it when the result is false.
    for (size_t i = 1, c = 0; i + 1 < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[c] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

// Names are matched exactly, including case; `out` changes only on a match, which lets ReadCurve
// pass its live member.
bool ReadWrapMode(const json& value, WrapMode& out) {
    if (!value.is_string()) return false;
    const std::string& name = value.get_ref<const std::string&>();
    if (name == "Clamp")
        out = WrapMode::Clamp;
    else if (name == "Loop")
        out = WrapMode::Loop;
    else if (name == "PingPong")
        out = WrapMode::PingPong;
    else
        return false;
    return true;
}

// The names must stay the same as those ReadWrapMode accepts, or written curves could not be read
// back.
const char* WrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop:
            return "Loop";
        case WrapMode::PingPong:
            return "PingPong";
        default:
            return "Clamp";
    }
}

// Reports every unknown key instead of stopping at the first, and the callers still read the keys
// they know. The value must already be known to be an object, since key() throws on array
// iterators.
bool CheckKeys(const json& value, std::initializer_list<const char*> allowed, ValueReadContext& context,
               const std::string& path) {
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == key;
        if (!known) {
            Fail(context, path + "." + it.key(), "unknown key '" + it.key() + "'");
            ok = false;
        }
    }
    return ok;
}

// Works on a copy of the current curve, so keys missing from the JSON keep their present value. A
// malformed keyframe is reported and skipped while the others are used, and the curve is stored
// even though the result is then false. A value of the wrong overall shape, or a "keys" entry that
// is not an array, leaves `out` unchanged.
bool ReadCurve(const json& value, AnimationCurve& out, ValueReadContext& context, const std::string& path) {
    if (!value.is_object()) return Expect(context, path, "a curve object {\"keys\": [[time, value], ...]}", value);
    bool ok = CheckKeys(value, {"keys", "preWrapMode", "postWrapMode"}, context, path);
    AnimationCurve curve = out;
    if (auto keys = value.find("keys"); keys != value.end()) {
        if (!keys->is_array()) return Expect(context, path + ".keys", "an array of keys", *keys);
        std::vector<Keyframe> frames;
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& key = (*keys)[i];
            const std::string keyPath = path + ".keys[" + std::to_string(i) + "]";
            // The zeros double as default tangents: [0.5, 2] becomes time 0.5, value 2 and both
            // tangents 0.
            double v[4] = {};
            // The size test runs before the loop, so an index into `v` cannot pass its four slots.
            bool good = key.is_array() && (key.size() == 2 || key.size() == 4);
            for (size_t c = 0; good && c < key.size(); ++c)
                good = ReadFloat(key[c], v[c]);
            if (!good) {
                ok = Expect(context, keyPath, "[time, value] or [time, value, inTangent, outTangent]", key);
                continue;
            }
            frames.emplace_back(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                                static_cast<float>(v[3]));
        }
        curve.SetKeys(std::move(frames));
    }
    for (const char* name : {"preWrapMode", "postWrapMode"}) {
        auto it = value.find(name);
        if (it == value.end()) continue;
        // Picks the member that the name stands for; an unknown mode name is reported and leaves
        // that member as it was.
        WrapMode& mode = std::string(name) == "preWrapMode" ? curve.preWrapMode : curve.postWrapMode;
        if (!ReadWrapMode(*it, mode))
            ok = Expect(context, path + "." + name, "\"Clamp\", \"Loop\" or \"PingPong\"", *it);
    }
    out = std::move(curve);
    return ok;
}

// Follows the same plan as ReadCurve: start from the present keys and mode, replace what the JSON
// names, and skip bad keys with an error. Nothing is stored until the end, so the early returns
// leave the gradient unchanged.
bool ReadGradient(const json& value, Gradient& out, ValueReadContext& context, const std::string& path) {
    if (!value.is_object()) return Expect(context, path, "a gradient object", value);
    bool ok = CheckKeys(value, {"mode", "colorKeys", "alphaKeys"}, context, path);
    std::vector<GradientColorKey> colors = out.ColorKeys();
    std::vector<GradientAlphaKey> alphas = out.AlphaKeys();
    GradientMode mode = out.Mode();
    if (auto it = value.find("mode"); it != value.end()) {
        // Comparing a JSON value that is not a string with a string gives false, so a number or
        // null lands in the error branch without a separate type test.
        if (*it == "Blend")
            mode = GradientMode::Blend;
        else if (*it == "Fixed")
            mode = GradientMode::Fixed;
        else
            ok = Expect(context, path + ".mode", "\"Blend\" or \"Fixed\"", *it);
    }
    if (auto it = value.find("colorKeys"); it != value.end()) {
        // A list that is present replaces the old keys as a whole; an absent one keeps them.
        colors.clear();
        if (!it->is_array()) return Expect(context, path + ".colorKeys", "an array", *it);
        for (size_t i = 0; i < it->size(); ++i) {
            const json& key = (*it)[i];
            const std::string keyPath = path + ".colorKeys[" + std::to_string(i) + "]";
            double time = 0;
            float rgb[3] = {};
            // The order of the tests matters: contains must confirm a key before it is indexed,
            // because indexing a const object with a missing key is undefined.
            if (!key.is_object() || !key.contains("color") || !key.contains("time") || !ReadFloat(key["time"], time)) {
                ok = Expect(context, keyPath, "{\"color\": [r, g, b], \"time\": t}", key);
                continue;
            }
            // ReadFloats has already reported the exact component, so only the result is updated
            // here.
            if (!ReadFloats(key["color"], rgb, 3, context, keyPath + ".color")) {
                ok = false;
                continue;
            }
            // Colour keys take three components and a fixed alpha of 1, since transparency has its
            // own list of keys.
            colors.emplace_back(Color(rgb[0], rgb[1], rgb[2], 1.0f), static_cast<float>(time));
        }
    }
    if (auto it = value.find("alphaKeys"); it != value.end()) {
        alphas.clear();
        if (!it->is_array()) return Expect(context, path + ".alphaKeys", "an array", *it);
        for (size_t i = 0; i < it->size(); ++i) {
            const json& key = (*it)[i];
            double alpha = 0, time = 0;
            if (!key.is_object() || !key.contains("alpha") || !key.contains("time") ||
                !ReadFloat(key["alpha"], alpha) || !ReadFloat(key["time"], time)) {
                ok =
                    Expect(context, path + ".alphaKeys[" + std::to_string(i) + "]", "{\"alpha\": a, \"time\": t}", key);
                continue;
            }
            alphas.emplace_back(static_cast<float>(alpha), static_cast<float>(time));
        }
    }
    // Both lists are handed over together, holding whichever keys were well formed.
    out.SetKeys(std::move(colors), std::move(alphas));
    out.SetMode(mode);
    return ok;
}

// Ids follow ReadInteger's rules as signed 64-bit numbers: 3.0 counts as 3, while 3.5 and the
// string "3" give nullopt.
std::optional<int64_t> ReadLocalId(const json& value) {
    int64_t id = 0;
    if (!ReadInteger(value, 8, true, id)) return std::nullopt;
    return id;
}

// --- reading one kind -----------------------------------------------------------------------------------

bool ReadInt(const ValueType& type, const json& value, void* target, ValueReadContext& context,
             const std::string& path) {
    // The limits come from the field's own width, so 300 for an unsigned byte is refused instead
    // of wrapping to 44. The target is written only after the check.
    int64_t parsed = 0;
    if (!ReadInteger(value, type.intBytes, type.intSigned, parsed))
        return Expect(context, path,
                      "an integer that fits " + std::string(type.intSigned ? "" : "unsigned ") +
                          std::to_string(type.intBytes * 8) + " bits",
                      value);
    StoreInt(target, type.intBytes, parsed);
    return true;
}

// Accepts a name or a number. Names need the enum to be registered. Numbers need only fit the
// underlying width, which lets the numeric form that WriteEnum falls back to be read again.
bool ReadEnum(const ValueType& type, const json& value, void* target, ValueReadContext& context,
              const std::string& path) {
    const Type* enumType = Type::Find(*type.cppType);
    int64_t parsed = 0;
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        std::optional<int64_t> found = enumType ? enumType->EnumValueOf(name) : std::nullopt;
        if (!found) {
            Fail(context, path,
                 "'" + name + "' is not a value of " + (enumType ? enumType->FullName() : TypeName(*type.cppType)));
            return false;
        }
        parsed = *found;
    } else if (!ReadInteger(value, type.intBytes, type.intSigned, parsed)) {
        return Expect(context, path, "an enum name or number", value);
    }
    StoreInt(target, type.intBytes, parsed);
    return true;
}

bool ReadColor(const ValueType& type, const json& value, void* target, ValueReadContext& context,
               const std::string& path) {
    // The two colour types use different scales, 0..1 for Color and 0..255 for Color32. The
    // default alpha is opaque on the scale of the type being read.
    float c[4] = {0, 0, 0, type.kind == ValueKind::Color ? 1.0f : 255.0f};
    uint8_t hex[4] = {};
    // A string that is not a valid hex colour falls through to the last branch and gets the
    // general error. "#FF8000" gives a Color of about (1, 0.502, 0, 1) and a Color32 of (255, 128,
    // 0, 255).
    if (value.is_string() && ReadHexColor(value.get_ref<const std::string&>(), hex)) {
        for (int i = 0; i < 4; ++i)
            c[i] = type.kind == ValueKind::Color ? hex[i] / 255.0f : hex[i];
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Passing the actual size means that three numbers fill r, g and b and leave the default
        // alpha in place.
        if (!ReadFloats(value, c, value.size(), context, path)) return false;
    } else {
        return Expect(context, path, "[r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"", value);
    }
    if (type.kind == ValueKind::Color) {
        *static_cast<Color*>(target) = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. The floor test refuses fractions such as 12.5. After both, the cast to a byte loses
        // nothing.
        if (!(c[i] >= 0.0f && c[i] <= 255.0f) || std::floor(c[i]) != c[i])
            return Expect(context, path, "components that are integers 0..255", value);
        bytes[i] = static_cast<uint8_t>(c[i]);
    }
    *static_cast<Color32*>(target) = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

bool ReadBounds(const json& value, Bounds& out, ValueReadContext& context, const std::string& path) {
    if (!value.is_object() || !value.contains("center") || !value.contains("size"))
        return Expect(context, path, "{\"center\": [x, y, z], \"size\": [x, y, z]}", value);
    // Both parts are read into locals first, so a mistake in either one leaves the old bounds
    // intact.
    Vector3 center, size;
    if (!ReadFloats(value["center"], &center.x, 3, context, path + ".center") ||
        !ReadFloats(value["size"], &size.x, 3, context, path + ".size"))
        return false;
    out = Bounds(center, size);
    return true;
}

// A nonzero `fixedSize` marks a list whose length cannot change; otherwise the list is resized to
// match the JSON. Each element is then read through ValueSerializer::Read, with its index added to
// the path.
bool ReadList(const ValueType& type, const json& value, void* target, ValueReadContext& context,
              const std::string& path) {
    if (!value.is_array()) return Expect(context, path, "an array", value);
    size_t count = value.size();
    if (type.fixedSize) {
        if (count != type.fixedSize) {
            Fail(context, path,
                 "expected " + std::to_string(type.fixedSize) + " elements, got " + std::to_string(count));
            // Cut to the shorter length so that neither side is indexed past its end. With three
            // slots, five values fill the slots from the first three, and two values leave the
            // third slot as it was.
            count = std::min(count, type.fixedSize);
        }
    } else {
        // Emptied first, so that elements of the old list do not survive into the new one.
        type.resize(target, 0);
        type.resize(target, count);
        // Defaults go in before the elements are read, so a record that omits a field keeps the
        // authoring default for it. They are applied just to lists that can be resized.
        if (type.element->kind == ValueKind::Record)
            if (const Type* record = Type::Find(*type.element->cppType))
                for (size_t i = 0; i < count; ++i)
                    record->ApplyAuthoringDefaults(type.at(target, i));
    }
    bool ok = true;
    for (size_t i = 0; i < count; ++i)
        ok = ValueSerializer::Read(*type.element, value[i], type.at(target, i), context,
                                   path + "[" + std::to_string(i) + "]") &&
             ok;
    return ok;
}

bool ReadRecord(const ValueType& type, const json& value, void* target, ValueReadContext& context,
                const std::string& path) {
    const Type* record = Type::Find(*type.cppType);
    // The category matters as well as the lookup, because ReadFields treats the instance of an
    // Object type as an Object pointer, and the target here is a plain value.
    if (!record || record->Category() != TypeCategory::Record) {
        Fail(context, path, TypeName(*type.cppType) + " is not a registered record type");
        return false;
    }
    if (!value.is_object()) return Expect(context, path, "an object", value);
    // ReadFields returns nothing, so success is judged by whether the shared error count grows.
    // With 3 errors before and 5 after, this record has failed; the earlier 3 are not held against
    // it.
    const int before = context.errors ? context.errors->Count() : 0;
    ValueSerializer::ReadFields(*record, target, value, context, path);
    return !context.errors || context.errors->Count() == before;
}

// Goes from shape to id to object to type, and each step has its own message. Null clears the
// reference and needs no resolver, so it works even where references cannot be resolved.
bool ReadObjectRef(const ValueType& type, const json& value, void* target, ValueReadContext& context,
                   const std::string& path) {
    if (value.is_null()) return type.setRef(target, nullptr);
    std::optional<int64_t> id;
    // Exactly one key is allowed, so {"ref": 12} passes and the same object with a second key is
    // refused.
    if (value.is_object() && value.size() == 1 && value.contains("ref")) id = ReadLocalId(value["ref"]);
    if (!id) return Expect(context, path, "{\"ref\": <local id>} or null", value);
    if (!context.resolveObject) {
        Fail(context, path, "object references are only read in scene and template files");
        return false;
    }
    Object* found = context.resolveObject(*id);
    if (!found) {
        Fail(context, path, "dangling reference: no object or component has the id " + std::to_string(*id));
        return false;
    }
    // setRef refuses an object that does not suit the field, and the message then names both the
    // type found and the type wanted.
    if (!type.setRef(target, found)) {
        Fail(context, path,
             "the id " + std::to_string(*id) + " is a " + ValueSerializer::DescribeType(typeid(*found)) + ", not a " +
                 ValueSerializer::DescribeType(*type.targetType));
        return false;
    }
    return true;
}

bool ReadAssetRef(const ValueType& type, const json& value, void* target, ValueReadContext& context,
                  const std::string& path) {
    if (value.is_null()) return type.setAsset(target, nullptr);
    // Accepts a guid alone or a guid with an id. At two keys the second must be "id", so a stray
    // key is refused.
    const bool shaped = value.is_object() && value.contains("guid") && value["guid"].is_string() && value.size() <= 2 &&
                        (value.size() == 1 || value.contains("id"));
    // A missing id means 0, which WriteAssetRef relies on when it leaves the id out. The 0 is also
    // used when the shape is wrong, but the next test refuses that case whatever the id.
    std::optional<int64_t> id = shaped && value.contains("id") ? ReadLocalId(value["id"]) : int64_t(0);
    if (!shaped || !id) return Expect(context, path, "{\"guid\": \"...\"} (with an optional \"id\") or null", value);
    const std::string guid = value["guid"].get<std::string>();
    if (!context.resolveAsset) {
        Fail(context, path, "asset references cannot be read here");
        return false;
    }
    std::string error;
    std::shared_ptr<Object> asset = context.resolveAsset(guid, *id, error);
    if (!asset) {
        // The resolver's own explanation takes precedence; the general message is used when it
        // gives none.
        Fail(context, path, error.empty() ? "missing asset: no asset has the guid " + guid : error);
        return false;
    }
    if (!type.setAsset(target, asset)) {
        const Object& loaded = *asset;
        Fail(context, path,
             "the asset " + guid + " is a " + ValueSerializer::DescribeType(typeid(loaded)) + ", not a " +
                 ValueSerializer::DescribeType(*type.targetType));
        return false;
    }
    return true;
}

// --- writing one kind -----------------------------------------------------------------------------------

ordered_json WriteEnum(const ValueType& type, const void* value) {
    ordered_json number = LoadInt(value, type.intBytes, type.intSigned);
    const Type* enumType = Type::Find(*type.cppType);
    const std::string name = enumType ? enumType->EnumNameOf(number.get<int64_t>()) : std::string();
    return name.empty() ? number : ordered_json(name);
}

ordered_json WriteBounds(const Bounds& b) {
    // The size is held in a local because WriteFloats needs the address of floats that are still
    // alive.
    const Vector3 size = b.Size();
    return {{"center", WriteFloats(&b.center.x, 3)}, {"size", WriteFloats(&size.x, 3)}};
}

ordered_json WriteCurve(const AnimationCurve& curve) {
    ordered_json keys = ordered_json::array();
    // Four numbers are written per key, so the tangents are stated and not left to the reader's
    // default of 0. The inner braces form a JSON array, because their elements are not key and
    // value pairs.
    for (const Keyframe& key : curve.Keys())
        keys.push_back(
            {WriteFloat(key.time), WriteFloat(key.value), WriteFloat(key.inTangent), WriteFloat(key.outTangent)});
    return {{"keys", keys},
            {"preWrapMode", WrapModeName(curve.preWrapMode)},
            {"postWrapMode", WrapModeName(curve.postWrapMode)}};
}

ordered_json WriteGradient(const Gradient& gradient) {
    ordered_json colors = ordered_json::array(), alphas = ordered_json::array();
    // Stops after r, g and b, the three components ReadGradient expects; alpha is carried by the
    // alpha keys.
    for (const auto& key : gradient.ColorKeys())
        colors.push_back({{"color", WriteFloats(&key.color.r, 3)}, {"time", WriteFloat(key.time)}});
    for (const auto& key : gradient.AlphaKeys())
        alphas.push_back({{"alpha", WriteFloat(key.alpha)}, {"time", WriteFloat(key.time)}});
    return {{"mode", gradient.Mode() == GradientMode::Fixed ? "Fixed" : "Blend"},
            {"colorKeys", colors},
            {"alphaKeys", alphas}};
}

// Elements go back through ValueSerializer::Write with the same context, so lists of records or
// references need no code of their own.
ordered_json WriteList(const ValueType& type, const void* value, const ValueWriteContext& context) {
    ordered_json array = ordered_json::array();
    const size_t count = type.size(value);
    for (size_t i = 0; i < count; ++i)
        array.push_back(ValueSerializer::Write(*type.element, type.atConst(value, i), context));
    return array;
}

ordered_json WriteObjectRef(const ValueType& type, const void* value, const ValueWriteContext& context) {
    Object* target = type.getRef(value);
    // An empty reference, an absent callback and a target without an id all come out as null.
    std::optional<int64_t> id = target && context.objectId ? context.objectId(target) : std::nullopt;
    return id ? ordered_json{{"ref", *id}} : ordered_json(nullptr);
}

ordered_json WriteAssetRef(const ValueType& type, const void* value, const ValueWriteContext& context) {
    std::shared_ptr<Object> asset = type.getAsset(value);
    auto id = asset && context.assetId ? context.assetId(asset.get()) : std::nullopt;
    if (!id) return nullptr;
    ordered_json ref = {{"guid", id->first}};
    // Id 0 is left out because the reader assumes it, so such a reference is written as just
    // {"guid": "..."}.
    if (id->second != 0) ref["id"] = id->second;
    return ref;
}

} // namespace

// Gives the registered full name where there is one and falls back to the C++ type name, so error
// messages can name unregistered types too.
std::string ValueSerializer::DescribeType(const std::type_info& type) {
    if (const Type* registered = Type::Find(type)) return registered->FullName();
    return TypeName(type);
}

// The target must point to a live value of exactly the C++ type that `type` describes: the casts
// below trust the kind and cannot check it. False means that the value was not fully read; lists,
// records, curves and gradients may still have been changed in part.
bool ValueSerializer::Read(const ValueType& type, const json& value, void* target, ValueReadContext& context,
                           const std::string& path) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (!value.is_boolean()) return Expect(context, path, "true or false", value);
            *static_cast<bool*>(target) = value.get<bool>();
            return true;
        case ValueKind::Int:
            return ReadInt(type, value, target, context, path);
        case ValueKind::Float:
        case ValueKind::Double: {
            // Both widths are parsed as double, so they share the number rules and the infinity
            // and NaN strings; the float case narrows at the end.
            double parsed = 0;
            if (!ReadFloat(value, parsed)) return Expect(context, path, "a number", value);
            if (type.kind == ValueKind::Float)
                *static_cast<float*>(target) = static_cast<float>(parsed);
            else
                *static_cast<double*>(target) = parsed;
            return true;
        }
        case ValueKind::String:
            if (!value.is_string()) return Expect(context, path, "a string", value);
            *static_cast<std::string*>(target) = value.get<std::string>();
            return true;
        case ValueKind::OptionalString:
            if (value.is_null()) {
                static_cast<std::optional<std::string>*>(target)->reset();
                return true;
            }
            if (!value.is_string()) return Expect(context, path, "a string or null", value);
            *static_cast<std::optional<std::string>*>(target) = value.get<std::string>();
            return true;
        case ValueKind::Enum:
            return ReadEnum(type, value, target, context, path);
        case ValueKind::Vector2:
            // The vector cases write through the address of x, so the remaining components must
            // follow it directly in memory.
            return ReadFloats(value, &static_cast<Vector2*>(target)->x, 2, context, path);
        case ValueKind::Vector3:
            return ReadFloats(value, &static_cast<Vector3*>(target)->x, 3, context, path);
        case ValueKind::Vector4:
            return ReadFloats(value, &static_cast<Vector4*>(target)->x, 4, context, path);
        case ValueKind::Quaternion: {
            // Rotations are held in files as three Euler angles, not four quaternion components,
            // so an array of four numbers is refused.
            float euler[3] = {};
            if (!ReadFloats(value, euler, 3, context, path)) return false;
            *static_cast<Quaternion*>(target) = Quaternion::Euler(euler[0], euler[1], euler[2]);
            return true;
        }
        case ValueKind::Color:
        case ValueKind::Color32:
            return ReadColor(type, value, target, context, path);
        case ValueKind::Rect:
            return ReadFloats(value, &static_cast<Rect*>(target)->x, 4, context, path);
        case ValueKind::Bounds:
            return ReadBounds(value, *static_cast<Bounds*>(target), context, path);
        case ValueKind::AnimationCurve:
            return ReadCurve(value, *static_cast<AnimationCurve*>(target), context, path);
        case ValueKind::Gradient:
            return ReadGradient(value, *static_cast<Gradient*>(target), context, path);
        case ValueKind::List:
            return ReadList(type, value, target, context, path);
        case ValueKind::Record:
            return ReadRecord(type, value, target, context, path);
        case ValueKind::ObjectRef:
            return ReadObjectRef(type, value, target, context, path);
        case ValueKind::AssetRef:
            return ReadAssetRef(type, value, target, context, path);
    }
    // Each kind returns from its own case, so this is reached only by a value outside the enum. A
    // new kind needs a case both here and in Write.
    return false;
}

// Driven by the keys in the JSON, not by the type's fields, so a field that the file omits keeps
// the value it had. For an Object type, `instance` must have been an Object pointer when it became
// void*; a derived pointer converted directly could have a different address.
void ValueSerializer::ReadFields(const Type& type, void* instance, const json& fields, ValueReadContext& context,
                                 const std::string& path) {
    if (!fields.is_object()) {
        Expect(context, path, "an object of fields", fields);
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string fieldPath = path + "." + it.key();
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            Fail(context, fieldPath, "unknown field '" + it.key() + "' of " + type.FullName());
            continue;
        }
        // A field's accessor expects a pointer to the class that declares the field, so an engine
        // object is first converted through the field's owner. Records are used at the address
        // given.
        void* owner = type.Category() == TypeCategory::Object
                          ? field->owner->InstancePointer(static_cast<Object*>(instance))
                          : instance;
        if (!owner) continue;
        // The result is dropped so that one bad field does not stop the rest; callers learn of
        // failures through the error sink.
        Read(*field->valueType, it.value(), field->access(owner), context, fieldPath);
    }
}

// Mirrors Read kind by kind, and the two must change together: what one case writes has to be a
// form the matching case accepts. As there, `value` must point to the C++ type that `type`
// describes.
ordered_json ValueSerializer::Write(const ValueType& type, const void* value, const ValueWriteContext& context) {
    switch (type.kind) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(value);
        case ValueKind::Int:
            return LoadInt(value, type.intBytes, type.intSigned);
        case ValueKind::Float:
            return WriteFloat(*static_cast<const float*>(value));
        case ValueKind::Double:
            return WriteFloat(*static_cast<const double*>(value));
        case ValueKind::String:
            return *static_cast<const std::string*>(value);
        case ValueKind::OptionalString: {
            const auto& text = *static_cast<const std::optional<std::string>*>(value);
            return text ? ordered_json(*text) : ordered_json(nullptr);
        }
        case ValueKind::Enum:
            return WriteEnum(type, value);
        case ValueKind::Vector2:
            return WriteFloats(&static_cast<const Vector2*>(value)->x, 2);
        case ValueKind::Vector3:
            return WriteFloats(&static_cast<const Vector3*>(value)->x, 3);
        case ValueKind::Vector4:
            return WriteFloats(&static_cast<const Vector4*>(value)->x, 4);
        case ValueKind::Quaternion: {
            // Converted to the three angles that Read passes to Quaternion::Euler, and kept in a
            // local so that the address of x stays valid.
            const Vector3 euler = static_cast<const Quaternion*>(value)->EulerAngles();
            return WriteFloats(&euler.x, 3);
        }
        case ValueKind::Color:
            return WriteFloats(&static_cast<const Color*>(value)->r, 4);
        case ValueKind::Color32: {
            const auto& c = *static_cast<const Color32*>(value);
            // Written as whole numbers 0..255, the one range ReadColor takes for this type.
            return ordered_json::array({c.r, c.g, c.b, c.a});
        }
        case ValueKind::Rect:
            return WriteFloats(&static_cast<const Rect*>(value)->x, 4);
        case ValueKind::Bounds:
            return WriteBounds(*static_cast<const Bounds*>(value));
        case ValueKind::AnimationCurve:
            return WriteCurve(*static_cast<const AnimationCurve*>(value));
        case ValueKind::Gradient:
            return WriteGradient(*static_cast<const Gradient*>(value));
        case ValueKind::List:
            return WriteList(type, value, context);
        case ValueKind::Record: {
            const Type* record = Type::Find(*type.cppType);
            return record ? WriteFields(*record, value, context) : ordered_json::object();
        }
        case ValueKind::ObjectRef:
            return WriteObjectRef(type, value, context);
        case ValueKind::AssetRef:
            return WriteAssetRef(type, value, context);
    }
    return nullptr;
}

// Writes the fields under their current names, not their aliases, and includes those that still
// hold a default. ordered_json keeps them in the order Fields() gives, where plain json would sort
// the keys.
ordered_json ValueSerializer::WriteFields(const Type& type, const void* instance, const ValueWriteContext& context) {
    ordered_json fields = ordered_json::object();
    for (const FieldInfo* field : type.Fields()) {
        // The accessors take a non-const pointer, so constness is cast away here; the value is
        // only read.
        void* owner = type.Category() == TypeCategory::Object
                          ? field->owner->InstancePointer(static_cast<Object*>(const_cast<void*>(instance)))
                          : const_cast<void*>(instance);
        if (owner) fields[field->name] = Write(*field->valueType, field->access(owner), context);
    }
    return fields;
}

} // namespace Engine
