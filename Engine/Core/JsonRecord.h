#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Core/Text.h"

#include <array>
#include <concepts>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

/// A record declares its fields once, and that drives both reading and writing, in declaration order:
///
///     struct Pet
///     {
///         std::string Id;
///         int BondLevel = 1;
///         JSON_FIELDS(Id, BondLevel)  // "id" and "bondLevel" on the wire
///     };
///
///     struct Session
///     {
///         bool IsNewUser = false;
///         std::optional<Pet> Gift;
///         void Fields(auto& field)    // any other names, or options
///         {
///             field("is_new_user", IsNewUser);
///             field("gift", Gift, OmitNull);
///         }
///     };
///
/// A field is a bool, number, enum (as its number, or as a word: `WordEnum`), string, `Decimal`, `DateTime`, `Json` or
/// record, or an optional, shared_ptr, vector or string-keyed map of those. An empty optional or pointer is written as
/// null.
///
/// Reading is lenient: unknown names are ignored, names match without regard to case, numbers and texts convert into
/// each other, and a missing or null value leaves a plain field at its default. A null among a list's records is
/// dropped (make the items optional to see it). A value that cannot be converted fails the whole read.
#define JSON_FIELDS(...) JSON_FIELDS_NAMED(CamelCase, __VA_ARGS__)
/// `BondLevel` is "bond_level" on the wire.
#define JSON_FIELDS_SNAKE(...) JSON_FIELDS_NAMED(SnakeCase, __VA_ARGS__)
/// The wire names are the members' own.
#define JSON_FIELDS_EXACT(...) JSON_FIELDS_NAMED(Exact, __VA_ARGS__)

// A template, so that a record costs nothing in the files that neither read nor write it.
#define JSON_FIELDS_NAMED(naming, ...)                                                                                 \
    void Fields(auto& jsonFields)                                                                                      \
    {                                                                                                                  \
        jsonFields.List(::Engine::JsonNaming::naming, #__VA_ARGS__, {__VA_ARGS__});                                    \
    }

namespace Engine
{
class DateTime;
class JsonFields;

enum JsonFieldOption
{
    AlwaysWrite,
    OmitNull,    ///< Not written while null.
    OmitEmpty,   ///< Not written while null or an empty text.
    NullIfEmpty, ///< An empty text is written as null.
    ReadOnly     ///< Never written: a second name under which a value may arrive.
};

enum class JsonNaming
{
    CamelCase,
    SnakeCase,
    Exact
};

/// The state of one read.
struct JsonReading
{
    bool Strict = false;
    std::string Error;

    /// Keeps the first failure.
    void Fail(std::string_view expected);
};

template <class T>
concept JsonRecord = requires(T& record, JsonFields& fields) { record.Fields(fields); };

/// One value of an enum that travels as a word.
template <class E>
struct EnumWord
{
    E Value;
    std::string_view Word;
};

/// An enum whose namespace declares `JsonWords(E)` is read and written as a word, not a number. The list's first
/// value stands for every word it does not hold:
///
///     enum class CaseKind { Other, Sos, Check };
///     constexpr std::array<EnumWord<CaseKind>, 3> JsonWords(CaseKind)
///     {
///         return {{{CaseKind::Other, ""}, {CaseKind::Sos, "sos"}, {CaseKind::Check, "check"}}};
///     }
template <class E>
concept WordEnum = std::is_enum_v<E> && requires(E value) { JsonWords(value).begin()->Word; };

/// The value whose word is exactly `word`, or the first listed value.
template <WordEnum E>
constexpr E FromWord(std::string_view word)
{
    const auto words = JsonWords(E{});
    for (const EnumWord<E>& entry : words)
        if (entry.Word == word)
            return entry.Value;
    return words.begin()->Value;
}

/// The word of `value`; the first listed word for a value the list lacks.
template <WordEnum E>
constexpr std::string_view WordOf(E value)
{
    const auto words = JsonWords(value);
    for (const EnumWord<E>& entry : words)
        if (entry.Value == value)
            return entry.Word;
    return words.begin()->Word;
}

/// The value whose word equals `word` apart from letter case, or the first listed value.
template <WordEnum E>
E FromWordIgnoringCase(std::string_view word)
{
    const auto words = JsonWords(E{});
    for (const EnumWord<E>& entry : words)
        if (Text::EqualsIgnoreCase(entry.Word, word))
            return entry.Value;
    return words.begin()->Value;
}

/// A word from outside that the program knows by an enum, kept as it came. `Code` is the value whose word is exactly
/// `Word`, the list's first for any other word, so code compares codes; `Word` still tells two unknown words apart,
/// goes into logs as it came and is written back unchanged. Made from a word or from a code, whose word it takes.
template <WordEnum E>
struct KnownWord
{
    std::string Word;
    E Code = JsonWords(E{}).begin()->Value;

    KnownWord() = default;
    KnownWord(std::string word) : Word(std::move(word)), Code(FromWord<E>(Word)) {}
    KnownWord(const char* word) : KnownWord(std::string(word)) {}
    KnownWord(E code) : Word(WordOf(code)), Code(code) {}

    /// For a peer that may write a word in any letter case.
    E CodeIgnoringCase() const { return FromWordIgnoringCase<E>(Word); }
    bool operator==(E code) const { return Code == code; }
    /// Equal words, letter for letter.
    bool operator==(const KnownWord& other) const { return Word == other.Word; }
    friend std::ostream& operator<<(std::ostream& stream, const KnownWord& word) { return stream << word.Word; }
};

template <class T>
concept KnownWordType = requires(T& value) {
    { value.Word } -> std::convertible_to<std::string>;
    value.CodeIgnoringCase();
};

namespace JsonDetail
{
void Read(const Json& json, bool& value, JsonReading& reading);
void Read(const Json& json, int& value, JsonReading& reading);
void Read(const Json& json, unsigned& value, JsonReading& reading);
void Read(const Json& json, long& value, JsonReading& reading);
void Read(const Json& json, long long& value, JsonReading& reading);
void Read(const Json& json, unsigned long& value, JsonReading& reading);
void Read(const Json& json, float& value, JsonReading& reading);
void Read(const Json& json, double& value, JsonReading& reading);
void Read(const Json& json, std::string& value, JsonReading& reading);
void Read(const Json& json, Decimal& value, JsonReading& reading);
void Read(const Json& json, DateTime& value, JsonReading& reading);
void Read(const Json& json, Json& value, JsonReading& reading);
Json WriteDate(const DateTime& value);

using VisitFields = void (*)(void* record, JsonFields& fields);
void ReadRecord(const Json& json, void* record, VisitFields visit, JsonReading& reading);
Json WriteRecord(const void* record, VisitFields visit);

template <class T>
concept Optional = requires(T& value) { value.has_value(); };
template <class T>
concept Pointer = requires { typename T::element_type; };
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept List = requires(T& value) { value.emplace_back(); };

template <class T>
void Visit(void* record, JsonFields& fields)
{
    static_cast<T*>(record)->Fields(fields);
}

template <class T>
void Read(const Json& json, T& value, JsonReading& reading)
{
    if (json.IsNull())
    {
        if constexpr (Optional<T> || Pointer<T>)
            value.reset();
    }
    else if constexpr (JsonRecord<T>)
        ReadRecord(json, &value, Visit<T>, reading);
    else if constexpr (Optional<T>)
        Read(json, *(value = typename T::value_type()), reading);
    else if constexpr (Pointer<T>)
    {
        // Filled before it is shared, so that a pointer to const can be read too.
        auto fresh = std::make_shared<std::remove_const_t<typename T::element_type>>();
        Read(json, *fresh, reading);
        value = std::move(fresh);
    }
    else if constexpr (Map<T>)
    {
        if (!json.IsObject())
            return reading.Fail("an object");
        value.clear();
        for (const JsonMember& member : json.Members())
            Read(member.Value, value[member.Name], reading);
    }
    else if constexpr (List<T>)
    {
        if (!json.IsArray())
            return reading.Fail("an array");
        value.clear();
        for (const Json& item : json.Items())
            if (!item.IsNull() || !JsonRecord<typename T::value_type>)
                Read(item, value.emplace_back(), reading);
    }
    else if constexpr (KnownWordType<T>)
    {
        std::string word;
        Read(json, word, reading);
        value = T(std::move(word));
    }
    else if constexpr (WordEnum<T>)
    {
        std::string word;
        Read(json, word, reading);
        value = FromWord<T>(word);
    }
    else
    {
        static_assert(std::is_enum_v<T>, "This type cannot be a JSON field; does it declare its Fields?");
        int number = static_cast<int>(value);
        Read(json, number, reading);
        value = static_cast<T>(number);
    }
}

template <class T>
Json Write(const T& value)
{
    if constexpr (JsonRecord<T>)
        return WriteRecord(&value, Visit<T>);
    else if constexpr (Optional<T> || Pointer<T>)
        return value ? Write(*value) : Json();
    else if constexpr (Map<T>)
    {
        Json object = Json::Object();
        for (const auto& [name, item] : value)
            object.Set(name, Write(item));
        return object;
    }
    else if constexpr (List<T>)
    {
        Json array = Json::Array();
        for (const auto& item : value)
            array.Add(Write(item));
        return array;
    }
    else if constexpr (KnownWordType<T>)
        return Json(value.Word);
    else if constexpr (WordEnum<T>)
        return Json(std::string(WordOf(value)));
    else if constexpr (std::is_enum_v<T>)
        return Json(static_cast<int>(value));
    else if constexpr (std::is_same_v<T, DateTime>)
        return WriteDate(value);
    else
        return Json(value);
}

/// A field of any type, and how to read and write it.
struct Slot
{
    template <class T>
        requires(!std::is_same_v<std::remove_const_t<T>, Slot>)
    Slot(T& field)
        : Field(&field), ReadField([](const Json& json, void* to, JsonReading& reading) {
              Read(json, *static_cast<T*>(to), reading);
          }),
          WriteField([](const void* from) { return Write(*static_cast<const T*>(from)); })
    {}

    void* Field;
    void (*ReadField)(const Json&, void*, JsonReading&);
    Json (*WriteField)(const void*);
};
} // namespace JsonDetail

/// What a record's `Fields` is handed: it either reads each field named to it, or writes it.
class JsonFields
{
public:
    JsonFields(const Json& source, JsonReading& reading) : _source(&source), _reading(&reading) {}
    explicit JsonFields(Json& target) : _target(&target) {}

    JsonFields& operator()(std::string_view name, JsonDetail::Slot field, JsonFieldOption option = AlwaysWrite);
    /// For the macros: `names` is the members' names, separated by commas.
    void List(JsonNaming naming, std::string_view names, std::initializer_list<JsonDetail::Slot> fields);

private:
    const Json* _source = nullptr;
    JsonReading* _reading = nullptr;
    Json* _target = nullptr;
};

template <class T>
Json ToDocument(const T& value)
{
    return JsonDetail::Write(value);
}

template <class T>
std::string ToJson(const T& value)
{
    return JsonDetail::Write(value).Dump();
}

/// A null document is a failure for a record; read an optional record where null is an answer.
template <class T>
Parsed<T> FromDocument(const Json& document, JsonOptions options = {})
{
    JsonReading reading{options.Strict, {}};
    T value{};
    if (JsonRecord<T> && document.IsNull())
        reading.Fail("an object");
    JsonDetail::Read(document, value, reading);
    if (!reading.Error.empty())
        return {std::nullopt, std::move(reading.Error)};
    return {std::optional<T>(std::in_place, std::move(value)), {}};
}

template <class T>
Parsed<T> FromJson(std::string_view text, JsonOptions options = {})
{
    const Parsed<Json> document = Json::Parse(text, options);
    if (!document)
        return {std::nullopt, document.Error};
    return FromDocument<T>(*document, options);
}
} // namespace Engine
