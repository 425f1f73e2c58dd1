#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Decimal;
struct JsonMember;

/// A value that was read, or the reason why it could not be. Using the value of a failure throws.
template <class T>
struct Parsed
{
    std::optional<T> Value;
    std::string Error;

    explicit operator bool() const { return Value.has_value(); }
    T& operator*() { return Value.value(); }
    const T& operator*() const { return Value.value(); }
    T* operator->() { return &Value.value(); }
    const T* operator->() const { return &Value.value(); }
};

struct JsonOptions
{
    /// Refuses comments and repeated names. A record then also needs names in their exact case and values of their
    /// exact type.
    bool Strict = false;
    /// The deepest nesting of objects and arrays that is accepted.
    int MaxDepth = 64;
};

/// A JSON document. Objects keep their order and numbers keep their digits. Reading never throws: what is not there
/// reads as null, and null reads as the fallback.
///
///     Json pet = {{"name", "Mochi"}, {"stats", {{"level", 3}}}, {"tags", Json::Array({"cat", "rare"})}};
///     pet["stats"]["level"].Int();
///     pet.At("stats").Set("level", 4);
///
/// Braces always make an object. For typed records see JsonRecord.h.
class Json
{
public:
    enum class Type : std::uint8_t
    {
        Null,
        Bool,
        Number,
        Text,
        Array,
        Object
    };

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(int value);
    Json(long value);
    Json(long long value);
    Json(unsigned value);
    Json(unsigned long value);
    /// Floats print with a fraction ("2.0"). NaN and the infinities become the texts "NaN", "Infinity", "-Infinity".
    Json(float value);
    Json(double value);
    Json(const Decimal& value);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    Json(std::initializer_list<JsonMember> members);
    template <class T>
    Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json())
    {}
    /// Keeps other pointers from becoming a bool.
    Json(const void*) = delete;

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Object();
    static Json Array(std::initializer_list<Json> items = {});
    static Parsed<Json> Parse(std::string_view text, JsonOptions options = {});
    /// Null when the text is not JSON.
    static Json ParseOrNull(std::string_view text);

    Type Kind() const { return _type; }
    bool IsNull() const { return _type == Type::Null; }
    bool IsBool() const { return _type == Type::Bool; }
    bool IsNumber() const { return _type == Type::Number; }
    /// A number written without a fraction or an exponent.
    bool IsInteger() const;
    bool IsText() const { return _type == Type::Text; }
    bool IsArray() const { return _type == Type::Array; }
    bool IsObject() const { return _type == Type::Object; }

    /// A text, or a number or bool as it is written.
    std::string Text(std::string_view fallback = {}) const;
    /// These convert between numbers, bools and texts that hold one. Fractions are rounded half to even, and a
    /// number out of range saturates.
    bool Bool(bool fallback = false) const;
    int Int(int fallback = 0) const;
    std::int64_t Int64(std::int64_t fallback = 0) const;
    float Float(float fallback = 0) const;
    double Double(double fallback = 0) const;

    /// The member of exactly that name, or null.
    const Json& operator[](std::string_view name) const;
    /// The array's item, or null.
    const Json& operator[](std::size_t index) const;
    /// True for a member that is present, even when it is null.
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Json* Find(std::string_view name) const;
    /// Prefers the exact name.
    const Json* FindIgnoreCase(std::string_view name) const;
    /// The number of items or members.
    std::size_t Size() const;
    /// Empty unless this is an array.
    const std::vector<Json>& Items() const { return _items; }
    std::vector<Json>& Items() { return _items; }
    /// Empty unless this is an object.
    const std::vector<JsonMember>& Members() const { return _members; }

    /// Adds or replaces a member, first making this an object if it is none. Returns this object.
    Json& Set(std::string_view name, Json value);
    /// The member to change, added as null if it is missing. Adding another member invalidates the reference.
    Json& At(std::string_view name);
    void Remove(std::string_view name);
    /// Sets every member of `other`. Returns this object.
    Json& Merge(const Json& other);
    /// Appends an item, first making this an array if it is none. Returns this array.
    Json& Add(Json item);

    /// Compact text.
    std::string Dump() const;
    std::string DumpIndented(int spaces = 2) const;

    /// Numbers compare by value, and objects without regard to order.
    friend bool operator==(const Json& a, const Json& b);
    friend std::ostream& operator<<(std::ostream& stream, const Json& value);
    friend void PrintTo(const Json& value, std::ostream* stream);

private:
    friend class JsonBuilder;

    Json(Type type, std::string scalar);
    void Print(std::string& out, int spaces, int depth) const;

    Type _type = Type::Null;
    std::string _scalar;
    std::vector<Json> _items;
    std::vector<JsonMember> _members;
};

struct JsonMember
{
    std::string Name;
    Json Value;
};
} // namespace Engine
