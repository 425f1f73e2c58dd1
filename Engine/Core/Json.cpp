#include "Engine/Core/Json.h"

#include "Engine/Core/Decimal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace Engine
{
namespace
{
const Json& Null()
{
    static const Json null;
    return null;
}

std::string WithFraction(std::string number, bool isFinite)
{
    return isFinite && number.find_first_of(".E") == std::string::npos ? number + ".0" : number;
}

void PrintQuoted(std::string& out, std::string_view text)
{
    constexpr std::string_view special = "\"\\\b\f\n\r\t";
    constexpr std::string_view escaped = "\"\\bfnrt";
    out += '"';
    for (const char c : Text::ToValidUtf8(text))
    {
        if (const std::size_t index = special.find(c); index != std::string_view::npos)
            out += {'\\', escaped[index]};
        else if (static_cast<unsigned char>(c) < ' ')
            out += fmt::format("\\u{:04x}", int(c));
        else
            out += c;
    }
    out += '"';
}

void BreakLine(std::string& out, int spaces, int depth)
{
    if (spaces > 0)
        out.append("\n").append(std::size_t(spaces * depth), ' ');
}
} // namespace

Json::Json() = default;
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

Json::Json(Type type, std::string scalar) : _type(type), _scalar(std::move(scalar)) {}
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : Json(Type::Bool, value ? "true" : "false") {}
Json::Json(int value) : Json(Type::Number, std::to_string(value)) {}
Json::Json(long value) : Json(Type::Number, std::to_string(value)) {}
Json::Json(long long value) : Json(Type::Number, std::to_string(value)) {}
Json::Json(unsigned value) : Json(Type::Number, std::to_string(value)) {}
Json::Json(unsigned long value) : Json(Type::Number, std::to_string(value)) {}
Json::Json(const Decimal& value) : Json(Type::Number, WithFraction(value.ToString(), true)) {}
Json::Json(const char* text) : Json(Type::Text, text) {}
Json::Json(std::string_view text) : Json(Type::Text, std::string(text)) {}
Json::Json(std::string text) : Json(Type::Text, std::move(text)) {}

Json::Json(float value)
    : Json(std::isfinite(value) ? Type::Number : Type::Text, WithFraction(FormatNumber(value), std::isfinite(value)))
{}

Json::Json(double value)
    : Json(std::isfinite(value) ? Type::Number : Type::Text, WithFraction(FormatNumber(value), std::isfinite(value)))
{}

Json::Json(std::initializer_list<JsonMember> members) : _type(Type::Object)
{
    for (const JsonMember& member : members)
        Set(member.Name, member.Value);
}

// Taking the argument by value makes `document = document["child"]` safe.
Json& Json::operator=(Json other) noexcept
{
    _type = other._type;
    _scalar.swap(other._scalar);
    _items.swap(other._items);
    _members.swap(other._members);
    return *this;
}

Json Json::Object()
{
    return Json(Type::Object, "");
}

Json Json::Array(std::initializer_list<Json> items)
{
    Json array(Type::Array, "");
    array._items = items;
    return array;
}

bool Json::IsInteger() const
{
    return IsNumber() && _scalar.find_first_of(".eE") == std::string::npos;
}

std::string Json::Text(std::string_view fallback) const
{
    return IsText() || IsNumber() || IsBool() ? _scalar : std::string(fallback);
}

bool Json::Bool(bool fallback) const
{
    if (IsNumber())
        return Double() != 0;
    const std::string word = Text::ToLower(Text::Trim(_scalar));
    return word == "true" || (word != "false" && fallback);
}

int Json::Int(int fallback) const
{
    return ClampToInt(Int64(fallback));
}

std::int64_t Json::Int64(std::int64_t fallback) const
{
    if (const auto whole = ParseInt64(_scalar))
        return *whole;
    const double number = Double(NAN);
    return std::isnan(number) ? fallback : RoundToInt64(number);
}

float Json::Float(float fallback) const
{
    return ParseFloat(_scalar).value_or(float(Double(fallback)));
}

double Json::Double(double fallback) const
{
    return IsBool() ? double(Bool()) : ParseDouble(_scalar).value_or(fallback);
}

const Json& Json::operator[](std::string_view name) const
{
    const Json* member = Find(name);
    return member ? *member : Null();
}

const Json& Json::operator[](std::size_t index) const
{
    return index < _items.size() ? _items[index] : Null();
}

const Json* Json::Find(std::string_view name) const
{
    // From the back, since the last of a parsed document's repeated names holds.
    for (auto member = _members.rbegin(); member != _members.rend(); ++member)
        if (member->Name == name)
            return &member->Value;
    return nullptr;
}

const Json* Json::FindIgnoreCase(std::string_view name) const
{
    if (const Json* exact = Find(name))
        return exact;
    for (const JsonMember& member : _members)
        if (Text::EqualsIgnoreCase(member.Name, name))
            return &member.Value;
    return nullptr;
}

std::size_t Json::Size() const
{
    return IsObject() ? _members.size() : _items.size();
}

Json& Json::Set(std::string_view name, Json value)
{
    At(name) = std::move(value);
    return *this;
}

Json& Json::At(std::string_view name)
{
    if (!IsObject())
        *this = Object();
    if (const Json* member = Find(name))
        return const_cast<Json&>(*member);
    _members.push_back({std::string(name), Json()});
    return _members.back().Value;
}

void Json::Remove(std::string_view name)
{
    std::erase_if(_members, [key = std::string(name)](const JsonMember& member) { return member.Name == key; });
}

Json& Json::Merge(const Json& other)
{
    for (JsonMember& member : std::vector(other._members))
        Set(member.Name, std::move(member.Value));
    return *this;
}

Json& Json::Add(Json item)
{
    if (!IsArray())
        *this = Array();
    _items.push_back(std::move(item));
    return *this;
}

std::string Json::Dump() const
{
    return DumpIndented(0);
}

std::string Json::DumpIndented(int spaces) const
{
    std::string out;
    Print(out, spaces, 0);
    return out;
}

void Json::Print(std::string& out, int spaces, int depth) const
{
    if (IsText())
        return PrintQuoted(out, _scalar);
    if (!IsArray() && !IsObject())
    {
        out += Text("null");
        return;
    }

    out += IsArray() ? '[' : '{';
    for (std::size_t i = 0; i < Size(); ++i)
    {
        out += i > 0 ? "," : "";
        BreakLine(out, spaces, depth + 1);
        if (IsObject())
        {
            PrintQuoted(out, _members[i].Name);
            out += spaces > 0 ? ": " : ":";
        }
        (IsArray() ? _items[i] : _members[i].Value).Print(out, spaces, depth + 1);
    }
    if (Size() > 0)
        BreakLine(out, spaces, depth);
    out += IsArray() ? ']' : '}';
}

bool operator==(const Json& a, const Json& b)
{
    if (a._type != b._type || a.Size() != b.Size())
        return false;
    if (a.IsNumber() && !(a.IsInteger() && b.IsInteger()))
        return a.Double() == b.Double();
    const auto isShared = [&](const JsonMember& member) {
        return b.Has(member.Name) && b[member.Name] == member.Value;
    };
    return a._scalar == b._scalar && a._items == b._items && std::ranges::all_of(a._members, isShared);
}

std::ostream& operator<<(std::ostream& stream, const Json& value)
{
    return stream << value.Dump();
}

void PrintTo(const Json& value, std::ostream* stream)
{
    *stream << value;
}
} // namespace Engine
