/*
 * Moves values between Json documents and typed records. Reading goes from ReadRecord into the
 * record's own Fields, which calls JsonFields for each field, and from there to a Read overload or
 * a nested record; WriteRecord takes the same route the other way. One JsonReading accompanies a
 * whole read, and once it holds an error the remaining record fields are skipped.
 */
#include "Engine/Core/JsonRecord.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Decimal.h"
#include "Engine/Core/Text.h"

#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
/// `convert` gives the value of a document that is not null, or nothing when it has none.
template <class T>
void ReadScalar(const Json& json, T& value, JsonReading& reading, bool isExactType, const char* expected, auto convert)
{
    // Some servers send an empty text for a number that they do not have.
    const bool isAbsent = json.IsNull() || (!isExactType && !reading.Strict && json == "");
    // The value keeps what it held, so a default set by the record survives.
    if (isAbsent)
        return;
    // In strict mode a value of another type is never converted, so the text "5" fails for a
    // number field.
    const std::optional<T> converted = isExactType || !reading.Strict ? convert() : std::nullopt;
    if (converted)
        value = *converted;
    else
        reading.Fail(expected);
}

// Gives nothing for a number outside T instead of wrapping: 3000000000 parses as unsigned but does
// not fit an int, and -1 does not fit an unsigned.
template <class T>
std::optional<T> ToWhole(const Json& json)
{
    const auto number = Decimal::Parse(json.Text());
    if (!number)
        return std::nullopt;
    const std::string digits = number->Round().ToString();
    const auto fit = [](auto whole) {
        return whole && std::in_range<T>(*whole) ? std::optional(T(*whole)) : std::nullopt;
    };
    // Split by sign because neither 64-bit type covers both the negative numbers and the upper
    // half of the unsigned range.
    return digits.starts_with('-') ? fit(ParseInt64(digits)) : fit(ParseUInt64(digits));
}

template <class T>
void ReadWhole(const Json& json, T& value, JsonReading& reading)
{
    ReadScalar(json, value, reading, json.IsInteger(), "a whole number in range", [&] { return ToWhole<T>(json); });
}

template <class T>
void ReadFractional(const Json& json, T& value, JsonReading& reading, auto parse)
{
    ReadScalar(json, value, reading, json.IsNumber(), "a number", [&]() -> std::optional<T> {
        const std::string text = json.Text();
        // Json stores non-finite floats as these texts, so a written one can be read back. Strict
        // reading refuses them earlier, as they are not numbers.
        if (text == "NaN")
            return std::numeric_limits<T>::quiet_NaN();
        if (text == "Infinity" || text == "-Infinity")
            return std::numeric_limits<T>::infinity() * (text[0] == '-' ? -1 : 1);
        return parse(text, NumberStyle::Plain);
    });
}

std::string WireName(std::string_view member, JsonNaming naming)
{
    if (naming == JsonNaming::Exact)
        return std::string(member);
    std::string name;
    for (const char c : member)
    {
        // Each capital counts by itself: "BondLevel" gives "bondLevel" or "bond_level", while
        // "UserID" in snake case gives "user_i_d".
        const bool lowers = c >= 'A' && c <= 'Z' && (name.empty() || naming == JsonNaming::SnakeCase);
        if (lowers && !name.empty())
            name += '_';
        name += lowers ? char(c - 'A' + 'a') : c;
    }
    return name;
}
} // namespace

void JsonReading::Fail(std::string_view expected)
{
    if (Error.empty())
        Error = "expected " + std::string(expected);
}

namespace JsonDetail
{
void Read(const Json& json, bool& value, JsonReading& reading)
{
    // A value that holds no bool returns the fallback, so two opposite fallbacks agree only when
    // there is a real one.
    ReadScalar(json, value, reading, json.IsBool(), "true or false",
               [&] { return json.Bool(false) == json.Bool(true) ? std::optional(json.Bool()) : std::nullopt; });
}

void Read(const Json& json, int& value, JsonReading& reading)
{
    ReadWhole(json, value, reading);
}

void Read(const Json& json, unsigned& value, JsonReading& reading)
{
    ReadWhole(json, value, reading);
}

void Read(const Json& json, long& value, JsonReading& reading)
{
    ReadWhole(json, value, reading);
}

void Read(const Json& json, long long& value, JsonReading& reading)
{
    ReadWhole(json, value, reading);
}

void Read(const Json& json, unsigned long& value, JsonReading& reading)
{
    ReadWhole(json, value, reading);
}

void Read(const Json& json, float& value, JsonReading& reading)
{
    ReadFractional(json, value, reading, ParseFloat);
}

void Read(const Json& json, double& value, JsonReading& reading)
{
    ReadFractional(json, value, reading, ParseDouble);
}

void Read(const Json& json, std::string& value, JsonReading& reading)
{
    // Numbers and bools are accepted as they are written, so 42 becomes "42"; arrays and objects
    // have no such text and fail.
    ReadScalar(json, value, reading, json.IsText(), "a text",
               [&] { return json.IsArray() || json.IsObject() ? std::nullopt : std::optional(json.Text()); });
}

void Read(const Json& json, Decimal& value, JsonReading& reading)
{
    ReadScalar(json, value, reading, json.IsNumber(), "a number", [&] { return Decimal::Parse(json.Text()); });
}

void Read(const Json& json, DateTime& value, JsonReading& reading)
{
    ReadScalar(json, value, reading, json.IsText(), "a date", [&] { return DateTime::Parse(json.Text()); });
}

void Read(const Json& json, Json& value, JsonReading&)
{
    // Unlike the scalar reads, a null replaces the old value here.
    value = json;
}

Json WriteDate(const DateTime& value)
{
    return value.ToIsoExact();
}

void ReadRecord(const Json& json, void* record, VisitFields visit, JsonReading& reading)
{
    if (!json.IsObject())
        return reading.Fail("an object");
    JsonFields fields(json, reading);
    visit(record, fields);
}

Json WriteRecord(const void* record, VisitFields visit)
{
    // Starting as an object makes a record that writes no field come out as {} rather than null.
    Json object = Json::Object();
    JsonFields fields(object);
    visit(const_cast<void*>(record), fields); // One `Fields` serves both ways; writing changes nothing.
    return object;
}
} // namespace JsonDetail

JsonFields& JsonFields::operator()(std::string_view name, JsonDetail::Slot field, JsonFieldOption option)
{
    if (_source)
    {
        const Json* member = _reading->Strict ? _source->Find(name) : _source->FindIgnoreCase(name);
        // A null under a ReadOnly name is skipped so that it cannot reset an optional already
        // filled under the main name.
        if (!member || !_reading->Error.empty() || (option == ReadOnly && member->IsNull()))
            return *this;
        field.ReadField(*member, field.Field, *_reading);
        // The error was empty before this field, so it arose here. Each level adds its name on the
        // way out, giving "gift: bondLevel: expected a whole number in range".
        if (!_reading->Error.empty())
            _reading->Error.insert(0, std::string(name) + ": ");
    }
    else if (option != ReadOnly)
    {
        Json value = field.WriteField(field.Field);
        // Both options turn an empty text into null; the next condition then drops it for
        // OmitEmpty and keeps it for NullIfEmpty.
        if ((option == OmitEmpty || option == NullIfEmpty) && value == "")
            value = nullptr;
        if (!value.IsNull() || option == AlwaysWrite || option == NullIfEmpty)
            _target->Set(name, std::move(value));
    }
    return *this;
}

// Pairs names with slots by position, so both must have the same order and a name must exist for
// every slot. From "Id, BondLevel" the first pass takes "Id" and leaves ", BondLevel", whose
// separators the next pass strips.
void JsonFields::List(JsonNaming naming, std::string_view names, std::initializer_list<JsonDetail::Slot> fields)
{
    for (const JsonDetail::Slot& field : fields)
    {
        names.remove_prefix(names.find_first_not_of(", "));
        const std::string_view member = names.substr(0, names.find_first_of(", "));
        (*this)(WireName(member, naming), field);
        names.remove_prefix(member.size());
    }
}
} // namespace Engine
