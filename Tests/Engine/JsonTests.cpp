/*
 * Pins down the JSON layer at two levels: the Json value, which is parsed, edited and printed, and
 * records, whose field lists drive both ToJson and FromJson. The sample types below each bring one
 * feature, such as word enums, pointers to const or renamed fields. Reading is lenient by default,
 * and failures come back as a false result with an error text.
 */
#include "Engine/Core/Decimal.h"
#include "Engine/Core/JsonRecord.h"

#include <array>
#include <gtest/gtest.h>
#include <map>

using namespace Engine;

namespace
{
// Has no word table, so it travels as its number: Wild is written as 1.
enum class Mood
{
    Calm,
    Wild
};

// JSON_FIELDS derives the JSON names by lowering the first letter, so DisplayName becomes
// displayName.
struct Toy
{
    std::string DisplayName = "ball";
    float Size = 2;
    Mood Effect = Mood::Wild;
    JSON_FIELDS(DisplayName, Size, Effect)
};

/// The server's word for a parcel's state; words it may add later read as Unknown.
enum class Parcel
{
    Unknown,
    Packed,
    Sent
};

// This overload makes Parcel travel as text. The words need not resemble the enumerators, as Sent
// shows.
constexpr std::array<EnumWord<Parcel>, 3> JsonWords(Parcel)
{
    return {{{Parcel::Unknown, ""}, {Parcel::Packed, "packed"}, {Parcel::Sent, "in_transit"}}};
}

struct Shipment
{
    // Starts as Packed, not Unknown, so that an absent member can be told from an unrecognised
    // word.
    Parcel State = Parcel::Packed;
    std::vector<Parcel> History;
    JSON_FIELDS(State, History)
};

/// A label that keeps the server's word beside its code.
struct Label
{
    KnownWord<Parcel> State;
    JSON_FIELDS(State)
};

/// Shared read-only data, such as a path that several holders compare by identity.
struct Track
{
    std::shared_ptr<const std::vector<double>> Points;
    JSON_FIELDS(Points)
};

struct Basket
{
    int Count = 1;
    Decimal Price;
    std::optional<std::string> Note;
    std::shared_ptr<Toy> Favourite;
    std::vector<Toy> Toys;
    std::map<std::string, std::int64_t> Stock;
    Json Extra;

    // The order of the calls is the order of the output. Count has two names: item_count is
    // written, while n is accepted on reading. OmitNull leaves an empty value out, where favourite
    // is written as null.
    void Fields(auto& field)
    {
        field("item_count", Count)("n", Count, ReadOnly)("price", Price)("note", Note, OmitNull);
        field("favourite", Favourite)("toys", Toys)("stock", Stock)("extra", Extra, OmitNull);
    }
};
} // namespace

TEST(Json, BuildsPrintsAndReadsForgivingly)
{
    Json doc = {{"b", {{"n", "12"}}}, {"a", Json::Array({1, 2.0, "x\"\n\x01\xFF", nullptr})}};
    doc.At("b").Set("ok", true);
    // Members keep their insertion order, 2.0 stays distinct from 1 as a fraction, and the invalid
    // byte FF becomes the replacement character.
    EXPECT_EQ(doc.Dump(), "{\"b\":{\"n\":\"12\",\"ok\":true},\"a\":[1,2.0,\"x\\\"\\n\\u0001\uFFFD\",null]}");
    EXPECT_EQ(doc["b"]["n"].Int(), 12);
    EXPECT_EQ(doc["a"][0].Text(), "1");
    // A path that leads nowhere yields the fallback instead of failing.
    EXPECT_EQ(doc["a"]["no"][9].Int(-1), -1);
    EXPECT_EQ(Json(1e30).Int(), INT32_MAX);
    // The source lives inside the target, so the assignment must not free the old tree before
    // taking the child.
    doc = doc["b"];
    // Equality ignores the order of members but not their type: the text "12" differs from the
    // number 12.
    EXPECT_EQ(doc, Json::ParseOrNull(R"({"ok": true, "n": "12"})"));
    EXPECT_NE(doc, Json::ParseOrNull(R"({"ok": true, "n": 12})"));
}

TEST(Json, BadInputIsAnErrorValue)
{
    // The last input is nested 99999 deep and must be refused without exhausting the stack.
    for (const std::string& bad :
         std::vector<std::string>{"", "{", "{} x", "<html>", "\"\xFF\"", std::string(99999, '[')})
        EXPECT_FALSE(Json::Parse(bad)) << bad.substr(0, 9);
    EXPECT_EQ(Json::ParseOrNull(R"({"a":1,"a":2})")["a"], 2);
    EXPECT_FALSE(Json::Parse(R"({"a":1,"a":2})", {.Strict = true}));
    EXPECT_TRUE(Json::Parse("[[1]]", {.MaxDepth = 2}));
    EXPECT_FALSE(Json::Parse("[[[1]]]", {.MaxDepth = 2}));
}

TEST(JsonRecord, WritesInDeclarationOrder)
{
    Basket basket;
    basket.Price = Decimal::FromUnits(150, 2);
    basket.Toys.emplace_back();
    // This value would lose digits if it passed through a double.
    basket.Stock["a"] = INT64_MAX;
    EXPECT_EQ(ToJson(basket),
              R"({"item_count":1,"price":1.50,"favourite":null,)"
              R"("toys":[{"displayName":"ball","size":2.0,"effect":1}],"stock":{"a":9223372036854775807}})");
    EXPECT_EQ(ToJson(*FromJson<Basket>(ToJson(basket))), ToJson(basket));
}

TEST(JsonRecord, ReadsLeniently)
{
    // Names match in any case, texts and numbers convert both ways, unknown members are skipped, a
    // null member keeps its default and a null list entry is dropped.
    const auto basket = FromJson<Basket>(R"({"N":"7","price":"0.10","note":1.50,"unknown":[],"extra":{"a":1},
        "favourite":{"DISPLAYNAME":null,"size":"3"},"toys":[null,{"effect":0}],"stock":null})");
    ASSERT_TRUE(basket) << basket.Error;
    EXPECT_EQ(basket->Count, 7);
    EXPECT_EQ(basket->Price.ToString(), "0.10");
    // The number's own spelling is kept, trailing zero included.
    EXPECT_EQ(basket->Note, "1.50");
    EXPECT_EQ(basket->Favourite->DisplayName, "ball");
    EXPECT_EQ(basket->Favourite->Size, 3);
    ASSERT_EQ(basket->Toys.size(), 1);
    EXPECT_EQ(basket->Toys[0].Effect, Mood::Calm);
    EXPECT_EQ(basket->Extra["a"], 1);
}

TEST(JsonRecord, AWordEnumTravelsAsItsWord)
{
    EXPECT_EQ(ToJson(Shipment{Parcel::Sent, {Parcel::Packed, Parcel::Unknown}}),
              R"({"state":"in_transit","history":["packed",""]})");
    const auto read = FromJson<Shipment>(R"({"state":"lost","history":["in_transit","PACKED",null]})");
    ASSERT_TRUE(read) << read.Error;
    EXPECT_EQ(read->State, Parcel::Unknown) << "a word it does not know";
    EXPECT_EQ(read->History, (std::vector{Parcel::Sent, Parcel::Unknown, Parcel::Unknown})) << "words match exactly";
    EXPECT_EQ(FromJson<Shipment>("{}")->State, Parcel::Packed);
    static_assert(FromWord<Parcel>("in_transit") == Parcel::Sent && WordOf(Parcel::Packed) == "packed");
    // A value outside the table has no word, so it gives an empty one.
    static_assert(WordOf(static_cast<Parcel>(7)).empty());
}

TEST(JsonRecord, AKnownWordKeepsTheWordItCameAs)
{
    const auto known = FromJson<Label>(R"({"state":"in_transit"})");
    ASSERT_TRUE(known) << known.Error;
    EXPECT_EQ(known->State, Parcel::Sent);
    const auto lost = FromJson<Label>(R"({"state":"lost"})");
    const auto held = FromJson<Label>(R"({"state":"held"})");
    EXPECT_EQ(lost->State, Parcel::Unknown);
    // Both codes are Unknown, so the comparison has to look at the words.
    EXPECT_NE(lost->State, held->State) << "two unknown words stay apart";
    EXPECT_EQ(ToJson(*lost), R"({"state":"lost"})");
    EXPECT_EQ(FromJson<Label>("{}")->State.Word, "");

    const KnownWord<Parcel> shouted("IN_TRANSIT");
    EXPECT_EQ(shouted, Parcel::Unknown) << "codes match exactly";
    EXPECT_EQ(shouted.CodeIgnoringCase(), Parcel::Sent);
    EXPECT_EQ(KnownWord<Parcel>(Parcel::Packed).Word, "packed");
}

TEST(JsonRecord, AValueThatDoesNotFitFailsTheRead)
{
    // The error names the path down to the field that failed.
    EXPECT_EQ(FromJson<Basket>(R"({"toys":[{"size":"big"}]})").Error, "toys: size: expected a number");
    // 2147483648 is one more than an int holds; the others have the wrong shape for a record, a
    // list or a text.
    for (const char* bad : {"null", "[]", R"({"n":2147483648})", R"({"toys":{}})", R"({"note":{}})"})
        EXPECT_FALSE(FromJson<Basket>(bad)) << bad;
    EXPECT_FALSE(FromJson<Basket>(R"({"n":"7"})", {.Strict = true}));
    EXPECT_TRUE(FromJson<std::optional<Basket>>("null"));
}

TEST(JsonRecord, APointerToConstIsReadIntoAFreshValue)
{
    // The vector is const behind its pointer, so the reader fills a new one and then points to it.
    const auto track = FromJson<Track>(R"({"points":[1.5,2]})");
    ASSERT_TRUE(track && track->Points);
    EXPECT_EQ(*track->Points, (std::vector<double>{1.5, 2}));
    EXPECT_EQ(ToJson(*track), R"({"points":[1.5,2.0]})");
    EXPECT_FALSE(FromJson<Track>(R"({"points":null})")->Points);
}
