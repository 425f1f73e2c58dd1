/*
 * Feeds the billboard code hand-made pages, entries and images and checks which it accepts and
 * with what message it refuses the rest. Entry and Page build valid data, a test spoils one part,
 * and the Refusal helpers turn the thrown error into text that is blank on success. Expecting the
 * exact message shows that the intended rule fired and not another. Poster images are real PNG
 * bytes altered in memory, and the download buffer is tested directly, so nothing here touches the
 * network.
 */
#include "Scripts/Network/BillboardFeed.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/Bitmap.h"
#include "Scripts/Network/BillboardDownload.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Testing
{
namespace
{
using namespace ZuviQuest;
using namespace ZuviQuest::Network;
using Kind = BillboardFeedError::Kind;

constexpr auto Id = "3f9b8c1e-2a4d-4e6f-8b1a-5c7d9e0f1a2b";
constexpr auto MediaId = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
// A genuine image, because the entry's digest and byte length are taken from it and the PNG checks
// walk through its chunks.
const std::string Png = Bitmap(4, 3, {200, 30, 60, 255}).EncodePng();

/// A sound entry; each case breaks one member.
Json Entry(const std::string& id = Id)
{
    // The poster URL is built from the same id, as the parser demands that they match. A test that
    // needs another id should pass it here and not set it afterwards, unless the mismatch is
    // wanted.
    return {{"id", id},
            {"revision", 3},
            {"modelId", "billboard_v1"},
            {"title", "Batam Night Market"},
            {"sponsor", "Kopi Senja"},
            {"latitude", 1.126184},
            {"longitude", 104.046382},
            {"frontBearingDegrees", 135.5},
            {"startsAt", "2026-01-01T00:00:00+07:00"},
            {"expiresAt", "2026-12-31T00:00:00+07:00"},
            {"poster",
             {{"url", Format("/api/v1/billboard-campaigns/public/{0}/media/{1}", id, MediaId)},
              {"sha256", Sha256Hex(Png)},
              {"width", 4},
              {"height", 3},
              {"byteLength", int(Png.size())}}}};
}

// A null cursor marks a page with no successor.
Json Page(Json data, Json cursor = nullptr, std::string serverTime = "2026-03-10T10:00:00+07:00")
{
    return {{"serverTime", serverTime}, {"data", std::move(data)}, {"nextCursor", std::move(cursor)}};
}

std::string IdNumber(int n)
{
    // Pads to twelve digits, so 7 ends in 000000000007. The ids are distinct, lower case and of
    // valid UUID shape.
    return Format("00000000-0000-4000-8000-{0:D12}", n);
}

Json Entries(int count)
{
    Json data = Json::Array();
    // Counts from 1, so the last entry's id is IdNumber(count), the value a cursor has to repeat.
    for (int n = 1; n <= count; ++n)
        data.Add(Entry(IdNumber(n)));
    return data;
}

/// The failure's text, or "" when the page passes.
std::string Refusal(const Json& page, Kind kind = Kind::Format)
{
    try
    {
        BillboardFeed::Parse(page.Dump());
        return "";
    }
    catch (const BillboardFeedError& error)
    {
        // The kind is checked here, so callers compare only the text. An exception of another type
        // passes through and fails the test.
        EXPECT_EQ(error.What, kind) << error.what();
        return error.what();
    }
}

std::string EntryRefusal(Json entry)
{
    return Refusal(Page(Json::Array({std::move(entry)})));
}

std::string PngRefusal(const std::string& bytes, BillboardPoster poster)
{
    try
    {
        BillboardFeed::ValidatePng(poster, bytes);
        return "";
    }
    catch (const BillboardFeedError& error)
    {
        return error.what();
    }
}

BillboardPoster PosterOf(const std::string& bytes)
{
    // Digest and length are taken from the bytes given, even spoiled ones. A damaged image thus
    // agrees with its declaration there and is refused for its structure.
    return {.Sha256 = Sha256Hex(bytes), .Width = 4, .Height = 3, .ByteLength = int(bytes.size())};
}

/// The PNG with a chunk of that type and data put before its first IDAT.
std::string WithChunk(std::string png, std::string_view type, std::string data = {})
{
    // A PNG chunk is a four-byte length with the highest byte first, a four-byte type, the data
    // and a four-byte checksum. Thirteen bytes of data give 00 00 00 0D. The last four characters
    // merely fill the checksum's place.
    std::string chunk(4, '\0');
    for (int i = 0; i < 4; ++i)
        chunk[std::size_t(i)] = char(data.size() >> (24 - 8 * i) & 0xFF);
    chunk += std::string(type) + data + "CRC!";
    // The length field stands before the type, so the new chunk goes four bytes ahead of the
    // letters IDAT.
    png.insert(png.find("IDAT") - 4, chunk);
    return png;
}
} // namespace

TEST(BillboardFeed, TakesOnlyASecureOrLoopbackApiBase)
{
    // The origin keeps scheme, host and port and drops the path. Plain http passes for loopback
    // hosts alone, and the base must end in /api/v1 with no query and no user details.
    EXPECT_EQ(BillboardFeed::ApiOrigin("https://api.example.com/api/v1/"), "https://api.example.com");
    EXPECT_EQ(BillboardFeed::ApiOrigin("http://localhost:8080/api/v1"), "http://localhost:8080");
    EXPECT_EQ(BillboardFeed::ApiOrigin("http://127.0.0.1:9/api/v1"), "http://127.0.0.1:9");
    for (const char* refused : {"https://api.example.com/api/v2", "https://api.example.com/api/v1?x=1",
                                "https://me:pw@api.example.com/api/v1", "http://api.example.com/api/v1",
                                "ftp://localhost/api/v1", "/api/v1", ""})
        EXPECT_THROW(BillboardFeed::ApiOrigin(refused), BillboardFeedError) << refused;
}

TEST(BillboardFeed, WritesTheNearbyQueryAndRefusesBadPlaces)
{
    EXPECT_EQ(BillboardFeed::NearbyPath(1.126184, 104.046382),
              "/api/v1/billboard-campaigns/public?placementVersion=1&latitude=1.126184&longitude=104.046382");
    // The limits themselves, -90 and 180, are valid places; the loop below starts just past one.
    EXPECT_THAT(BillboardFeed::NearbyPath(-90, 180, std::string(Id)), testing::EndsWith(std::string("&after=") + Id));
    for (const double latitude : {90.000001, double(NAN), double(INFINITY)})
        EXPECT_THROW(BillboardFeed::NearbyPath(latitude, 0), BillboardFeedError);
    // The same id as above in capitals: ids are accepted in lower case only.
    EXPECT_THROW(BillboardFeed::NearbyPath(0, 0, std::string("3F9B8C1E-2A4D-4E6F-8B1A-5C7D9E0F1A2B")),
                 BillboardFeedError);
}

TEST(BillboardFeed, ChecksThePageAndItsCursor)
{
    EXPECT_EQ(Refusal(Page(Json::Array())), "");
    EXPECT_EQ(Refusal(Page(Entries(100))), "");
    // A cursor is allowed on a full page of 100 and must repeat the last entry's id. Hence 99
    // entries with a cursor fail, as does a full page pointing at entry 7.
    EXPECT_EQ(Refusal(Page(Entries(100), IdNumber(100))), "");
    EXPECT_EQ(Refusal(Page(Entries(99), IdNumber(99))), "Invalid billboard page.");
    EXPECT_EQ(Refusal(Page(Entries(101))), "Invalid billboard page.");
    EXPECT_EQ(Refusal(Page(Entries(100), IdNumber(7))), "Invalid cursor.");
    EXPECT_EQ(Refusal(Page(Json::Array(), nullptr, "2019-12-31T23:00:00Z")), "Invalid billboard page.");
    // The year is that of the value's own offset: 2101 in UTC, still 2100 at -01:00.
    EXPECT_EQ(Refusal(Page(Json::Array(), nullptr, "2100-12-31T23:30:00-01:00")), "");
    EXPECT_EQ(Refusal(Page(Json::Array(), nullptr, "2101-01-01T00:00:00+07:00")), "Invalid billboard page.");
    EXPECT_EQ(Refusal(Page(Json::Array({Entry(), Entry()}))), "Duplicate billboard.");
    EXPECT_EQ(Refusal(Json(nullptr)), "Invalid billboard page.");
    EXPECT_EQ(Refusal(Page(Json::Array({nullptr}))), "Invalid billboard entry.");
}

TEST(BillboardFeed, RefusesWhatIsNotAPageOfTheFeed)
{
    EXPECT_THROW(BillboardFeed::Parse(""), BillboardFeedError);
    // One byte above the limit is enough for a refusal.
    EXPECT_THROW(BillboardFeed::Parse(std::string(BillboardFeed::MaxFeedBytes + 1, ' ')), BillboardFeedError);
    Json missingCursor = Page(Json::Array());
    missingCursor.Remove("nextCursor");
    Json nullTitle = Entry();
    nullTitle.Set("title", nullptr);
    // Types are strict: a number written as text is refused, not converted.
    Json textRevision = Entry();
    textRevision.Set("revision", "3");
    Json deep = Page(Json::Array());
    Json nested = Json::Array({1});
    for (int level = 1; level < 8; ++level) // with the page itself, nine deep
        nested = Json::Array({nested});
    // The member is unknown to the feed, yet its depth still counts against the page.
    deep.Set("extra", nested);
    for (const Json& page : {missingCursor, Page(Json::Array({nullTitle})), Page(Json::Array({textRevision})), deep})
        EXPECT_NE(Refusal(page, Kind::Json), "");
    try
    {
        // C3 opens a two-byte UTF-8 sequence, but 28 can't continue one, so the text must fail as
        // badly encoded before its members matter.
        BillboardFeed::Parse("{\"serverTime\":\"\xC3\x28\"}");
        ADD_FAILURE();
    }
    catch (const BillboardFeedError& error)
    {
        EXPECT_EQ(error.What, Kind::Encoding);
    }
}

TEST(BillboardFeed, ChecksEveryRuleOfAnEntry)
{
    const std::string invalid = "Invalid billboard entry.";
    const std::string foreign = "Poster URL is not the campaign's same-origin public media.";
    const std::string mediaPath = Format("/api/v1/billboard-campaigns/public/{0}/media/{1}", Id, MediaId);
    struct Case
    {
        std::string Member;
        Json Value;
        std::string Expected;
    };
    // Limits come in pairs where both sides matter: 160 letters pass and 161 fail, a bearing of
    // 359.999 passes and 360 fails. The expiry case equals the start, so a campaign has to last
    // longer than no time. The foreign URLs have a suffix, another campaign's id or a host, and
    // each is refused although the rest of the path is right.
    const Case cases[] = {
        {"id", "3F9B8C1E-2A4D-4E6F-8B1A-5C7D9E0F1A2B", invalid},
        {"modelId", "billboard_v2", invalid},
        {"revision", 0, invalid},
        {"title", std::string(160, 'T'), ""},
        {"title", std::string(161, 'T'), invalid},
        {"title", "   ", invalid},
        {"title", "Night\nMarket", invalid},
        {"sponsor", "<b>Kopi</b>", invalid},
        {"sponsor", std::string(50, 'S') + "\xF0\x9F\x98\x80", ""}, // an emoji counts two units
        {"latitude", 90.000001, invalid},
        {"frontBearingDegrees", 360, invalid},
        {"frontBearingDegrees", 359.999, ""},
        {"startsAt", "2019-12-31T23:00:00Z", invalid},
        {"expiresAt", "2026-01-01T00:00:00+07:00", invalid},
        {"poster.width", 2049, invalid},
        {"poster.byteLength", 44, invalid},
        {"poster.sha256", Text::ToUpper(Sha256Hex(Png)), invalid},
        {"poster.url", mediaPath + ".png", foreign},
        {"poster.url", Format("/api/v1/billboard-campaigns/public/{0}/media/{1}", IdNumber(1), MediaId), foreign},
        {"poster.url", "https://elsewhere.example" + mediaPath, foreign},
    };
    for (const Case& test : cases)
    {
        Json entry = Entry();
        // The prefix has seven characters, so poster.width sets width inside the nested object.
        // Without the split a stray top-level member would be added and the entry would stay
        // valid.
        if (test.Member.starts_with("poster."))
            entry.At("poster").Set(test.Member.substr(7), test.Value);
        else
            entry.Set(test.Member, test.Value);
        EXPECT_EQ(EntryRefusal(entry), test.Expected) << test.Member << " = " << test.Value;
    }
    // A missing bearing is read as 0, whereas a null poster below is an error in the JSON's types.
    Json noBearing = Entry();
    noBearing.Remove("frontBearingDegrees");
    EXPECT_EQ(BillboardFeed::Parse(Page(Json::Array({noBearing})).Dump()).Data.at(0).FrontBearingDegrees, 0);
    Json nullPoster = Entry();
    nullPoster.Set("poster", nullptr);
    EXPECT_NE(Refusal(Page(Json::Array({nullPoster})), Kind::Json), "");
}

TEST(BillboardFeed, ComparesInstantsAndShownContent)
{
    const BillboardEntry entry = BillboardFeed::Parse(Page(Json::Array({Entry()})).Dump()).Data.at(0);
    // The entry starts at midnight at +07:00, which is 17:00 UTC on the day before. The start
    // belongs to the active span and the expiry does not.
    const DateTime start = *DateTime::Parse("2025-12-31T17:00:00Z");
    EXPECT_FALSE(BillboardFeed::Active(entry, start.AddSeconds(-1)));
    EXPECT_TRUE(BillboardFeed::Active(entry, start));
    EXPECT_FALSE(BillboardFeed::Active(entry, entry.ExpiresAt.Instant));

    BillboardEntry other = entry;
    // The model id has no part in the comparison, but the poster's digest does.
    other.ModelId = "something else";
    EXPECT_TRUE(entry.SameContent(&other));
    other.Poster.Sha256[0] = 'f';
    EXPECT_FALSE(entry.SameContent(&other));
    EXPECT_FALSE(entry.SameContent(nullptr));
}

TEST(BillboardFeed, AcceptsOnlyAStillPngOfTheDeclaredShape)
{
    EXPECT_EQ(PngRefusal(Png, PosterOf(Png)), "");
    // Reads the highest byte first and unsigned; bytes above 7F must not be widened as negative
    // numbers.
    EXPECT_EQ(BillboardFeed::U32("\xFF\xFF\xFF\xFE", 0), 0xFFFFFFFEu);

    BillboardPoster longer = PosterOf(Png);
    ++longer.ByteLength;
    BillboardPoster wider = PosterOf(Png);
    wider.Width = 5;
    BillboardPoster otherDigest = PosterOf(Png);
    otherDigest.Sha256[10] = otherDigest.Sha256[10] == '0' ? '1' : '0';
    std::string notPng = Png;
    // Byte 1 is the P of the PNG signature.
    notPng[1] = 'Q';
    std::string hugeChunk = WithChunk(Png, "tEXt", "a");
    // Overwrites the top byte of the length, turning 1 into 0x7F000001, over two thousand million
    // bytes in an image of a few dozen.
    hugeChunk[hugeChunk.find("tEXt") - 4] = '\x7F';
    // An acTL chunk is what marks a PNG as animated.
    const std::string animated = WithChunk(Png, "acTL", std::string(8, '\0'));
    const std::string secondHeader = WithChunk(Png, "IHDR", std::string(13, '\0'));
    const std::string trailing = Png + "x";
    // Twelve bytes are the whole closing IEND chunk: length, type and checksum with no data.
    // Cutting five instead leaves that chunk begun but unfinished, which gives a different
    // message.
    const std::string noEnd = Png.substr(0, Png.size() - 12);
    const std::string truncated = Png.substr(0, Png.size() - 5);
    struct Case
    {
        std::string Bytes;
        BillboardPoster Poster;
        std::string Expected;
    };
    const Case cases[] = {
        {Png, longer, "Poster size mismatch."},
        {notPng, PosterOf(notPng), "Poster is not PNG."},
        {Png, wider, "Unsafe PNG dimensions."},
        {hugeChunk, PosterOf(hugeChunk), "PNG chunk exceeds body."},
        {animated, PosterOf(animated), "Animated or invalid PNG."},
        {secondHeader, PosterOf(secondHeader), "Animated or invalid PNG."},
        {trailing, PosterOf(trailing), "Invalid PNG ending."},
        {noEnd, PosterOf(noEnd), "Incomplete PNG."},
        {truncated, PosterOf(truncated), "Truncated PNG chunk."},
        {Png, otherDigest, "Poster integrity mismatch."},
    };
    // The intact image with another digest passes the structural checks and fails on the digest
    // alone.
    for (const Case& test : cases)
        EXPECT_EQ(PngRefusal(test.Bytes, test.Poster), test.Expected);
}

TEST(BillboardDownload, KeepsAtMostItsLimit)
{
    EXPECT_THROW(BillboardDownload{0}, std::out_of_range);
    EXPECT_THROW(BillboardDownload{BillboardDownload::MaxLimit + 1}, std::out_of_range);
    EXPECT_NO_THROW(BillboardDownload{BillboardDownload::MaxLimit});

    BillboardDownload exact(5);
    // Three, none and two bytes fill the limit of five exactly. One more is refused and marks the
    // download as exceeded, after which its bytes can't be copied out.
    EXPECT_TRUE(exact.ReceiveData("abc"));
    EXPECT_TRUE(exact.ReceiveData(""));
    EXPECT_TRUE(exact.ReceiveData("de"));
    EXPECT_EQ(exact.CopyBytes(), "abcde");
    EXPECT_FALSE(exact.ReceiveData("f"));
    EXPECT_TRUE(exact.Exceeded());
    EXPECT_THROW(exact.CopyBytes(), std::logic_error);

    BillboardDownload announced(5);
    // An announced length of 6 is over the limit, so even the first byte is turned away.
    announced.ReceiveContentLengthHeader(6);
    EXPECT_FALSE(announced.ReceiveData("a"));
    EXPECT_TRUE(announced.Exceeded());

    const HttpRequest request = BillboardDownload::Request("https://example.com/p", 9);
    EXPECT_FALSE(request.FollowRedirects);
    EXPECT_EQ(request.TimeoutSeconds, 12);
    EXPECT_EQ(request.Headers, (HttpHeaders{{"Cache-Control", "no-cache"}}));
}
} // namespace Testing
