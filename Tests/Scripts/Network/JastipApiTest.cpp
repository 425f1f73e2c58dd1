/*
 * Sends Jastip calls to the sandbox server and checks both ends: the requests it recorded and the
 * results handed to the caller. Run starts a call as a routine on the commerce engine and advances
 * the app until the callback has stored a value; Last and Server().Requests then show what
 * arrived. Order and evidence calls need a session, so tests that want those requests sent sign in
 * as a guest first.
 */
#include "Sandbox/Services/Jastip.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/PibboJastipApi.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

#include <regex>

namespace Testing
{
namespace
{
using namespace ZuviQuest::Network;

class JastipApi : public Journey
{
protected:
    /// Runs the call to its end on the engine's own host and gives its result.
    template <class T>
    T Run(Routine<T> call)
    {
        std::optional<T> result;
        ZuviQuest::Core::PibboCommerceEngine::Instance()->Start(std::move(call),
                                                                [&result](T value) { result = std::move(value); });
        // A call that does not finish fails this expectation but not the whole test, as value_or
        // then gives a default T, which T must therefore have.
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value_or(T{});
    }

    Sandbox::Request Last(const std::string& method, const std::string& path)
    {
        // Requests come oldest first, so back() is the latest match. Without a match the
        // expectation fails and an empty request stands in for it.
        const auto requests = Server().Requests(method, path);
        EXPECT_FALSE(requests.empty()) << path;
        return requests.empty() ? Sandbox::Request{} : requests.back();
    }
};
} // namespace

TEST_F(JastipApi, OrderBodiesKeepTheirKeysInOrderAndWriteNullsForWhatIsMissing)
{
    SignInAsGuest();
    Server().State<Sandbox::JastipState>().Scripted = false;
    // 300 characters with two leading spaces: the note is cut at 240 but not trimmed, so the two
    // spaces and 238 n's arrive.
    const std::string longNote = "  " + std::string(298, 'n');
    Run(PibboJastipApi::CreateOrder("", "   ", "", "  Cake box  ", "", 1200, 10'000, 0, 1.1, 104.0, 1.2, 104.1, 0, "",
                                    std::vector<JastipCartLineInput>{}, longNote));
    Run(PibboJastipApi::CreateOrder("", "Mall", "Home", "Tea", "car", 900, 2'000'000, 500'000, 1.1, 104.0, 1.2, 104.1,
                                    0, "KUSD"));

    const auto creates = Server().Requests("POST", "/jastip/orders");
    ASSERT_EQ(creates.size(), 2u);
    const Json& body = creates[0].Body;
    std::vector<std::string> keys;
    // Lookups by name would pass whatever the order of the keys, so the names are collected as
    // written and compared as a sequence.
    for (const auto& member : body.Members())
        keys.push_back(member.Name);
    EXPECT_THAT(keys,
                testing::ElementsAre("partnerId", "storeName", "storeLat", "storeLon", "dropLabel", "dropLat",
                                     "dropLon", "itemsSummary", "items", "dropNote", "vehicle", "distanceM",
                                     "itemCeilingKusdUnits", "deliveryFeeKusdUnits", "tipKusdUnits", "paymentAsset"));
    // Empty and whitespace-only texts both count as missing, yet their keys stay in the body. The
    // empty item list also becomes null, not [].
    EXPECT_TRUE(body["partnerId"].IsNull());
    EXPECT_TRUE(body["storeName"].IsNull());
    EXPECT_TRUE(body["dropLabel"].IsNull());
    EXPECT_EQ(body["itemsSummary"].Text(), "Cake box");
    EXPECT_TRUE(body["items"].IsNull());
    EXPECT_EQ(body["dropNote"].Text(), longNote.substr(0, 240));
    EXPECT_EQ(body["vehicle"].Text(), "motor");
    EXPECT_EQ(body["paymentAsset"].Text(), "KVN");
    EXPECT_EQ(body["itemCeilingKusdUnits"].Int64(), 10'000);

    // The keys must differ between orders, or a server that recognises repeats by this header
    // would take the second order for a resend of the first.
    const std::string first = creates[0].Header("Idempotency-Key");
    const std::string second = creates[1].Header("Idempotency-Key");
    EXPECT_TRUE(std::regex_match(first, std::regex("jastip-[0-9a-f]{12}"))) << first;
    EXPECT_TRUE(std::regex_match(second, std::regex("jastip-[0-9a-f]{12}"))) << second;
    EXPECT_NE(first, second);
    EXPECT_EQ(creates[1].Body["vehicle"].Text(), "car");
}

TEST_F(JastipApi, ActionBodiesUseTheirDefaultsAndIdsStayOneSegment)
{
    SignInAsGuest();
    Run(PibboJastipApi::Accept("a/b"));
    Run(PibboJastipApi::Accept(""));
    Run(PibboJastipApi::ProposeChange("o1", "  ", "", std::nullopt, ""));
    Run(PibboJastipApi::Dispute("o1", " late ", std::nullopt));
    Run(PibboJastipApi::SubmitReceipt("o1", 8'300'000, std::nullopt, std::nullopt));
    Run(PibboJastipApi::SendMessage("o1", std::nullopt, "ev-1"));

    // The wildcard also matches the other order posts above, hence at least two; the accepts were
    // sent first and so stand at 0 and 1.
    const auto accepts = Server().Requests("POST", "/jastip/orders/*");
    ASSERT_GE(accepts.size(), 2u);
    // The slash in the id is escaped and cannot add a path segment. An empty id is still sent and
    // leaves an empty segment, seen as the double slash.
    EXPECT_EQ(accepts[0].Path, "/api/v1/jastip/orders/a%2Fb/accept");
    EXPECT_EQ(accepts[1].Path, "/api/v1/jastip/orders//accept");
    EXPECT_EQ(accepts[0].RawBody, "{}");

    const Json proposal = Last("POST", "/jastip/orders/o1/propose-change").Body;
    EXPECT_EQ(proposal["reason"].Text(), "Item out of stock or price changed");
    EXPECT_TRUE(proposal["proposedSummary"].IsNull());
    EXPECT_TRUE(proposal.Has("proposedActualKusdUnits") && proposal["proposedActualKusdUnits"].IsNull());
    const Json dispute = Last("POST", "/jastip/orders/o1/dispute").Body;
    EXPECT_EQ(dispute["reason"].Text(), "late");
    // A missing hash goes out as an empty text, whereas a missing evidence id goes out as null.
    EXPECT_EQ(dispute["evidenceHash"].Text(), "");
    EXPECT_EQ(dispute["category"].Text(), "other");
    EXPECT_TRUE(dispute["evidenceId"].IsNull());
    const Json receipt = Last("POST", "/jastip/orders/o1/receipt").Body;
    EXPECT_EQ(receipt["receiptNote"].Text(), "");
    EXPECT_TRUE(receipt["evidenceId"].IsNull());
    const Json message = Last("POST", "/jastip/orders/o1/messages").Body;
    EXPECT_EQ(message["body"].Text(), "");
    EXPECT_EQ(message["evidenceId"].Text(), "ev-1");
}

TEST_F(JastipApi, WithoutASessionNothingLeavesButTheConfiguration)
{
    // The refusal has the form of a server's answer, with a status and a problem detail, although
    // no request is made for it.
    const auto accepted = Run(PibboJastipApi::Accept("o1"));
    EXPECT_FALSE(accepted.IsSuccess);
    EXPECT_EQ(accepted.ErrorCode, "NOT_SIGNED_IN");
    EXPECT_EQ(accepted.HttpStatus, 401);
    ASSERT_TRUE(accepted.Problem);
    EXPECT_EQ(accepted.Problem->Detail, "Masuk dulu untuk menggunakan PibboJastip.");
    const auto download = Run(PibboJastipApi::DownloadEvidenceBytes("o1", "ev1"));
    EXPECT_FALSE(download.Ok);
    EXPECT_EQ(download.Error, "Masuk dulu untuk memuat bukti foto.");
    // Has to come before GetConfig, whose request would match this wildcard too.
    EXPECT_TRUE(Server().Requests("*", "/jastip/*").empty());

    const auto config = Run(PibboJastipApi::GetConfig());
    EXPECT_TRUE(config.IsSuccess);
    ASSERT_TRUE(config.Data);
    EXPECT_EQ(config.Data->BondRequiredKvnVelts, 250'000'000);
    EXPECT_EQ(Server().Requests("GET", "/jastip/config").size(), 1u);
}

TEST_F(JastipApi, EvidenceDownloadsReportEveryWayTheyFail)
{
    SignInAsGuest();
    Server().Answer("GET", "/jastip/orders/o1/evidence/gone", Sandbox::Problem(404, "EVIDENCE_NOT_FOUND"));
    Server().Answer("GET", "/jastip/orders/o1/evidence/blank", Sandbox::Response::Bytes("image/jpeg", ""));
    Server().Answer("GET", "/jastip/orders/o1/evidence/ok", Sandbox::Response::Bytes("image/jpeg", "\xff\xd8jpeg"));

    EXPECT_EQ(Run(PibboJastipApi::DownloadEvidenceBytes("o1", "gone")).Error, "HTTP 404");
    EXPECT_EQ(Run(PibboJastipApi::DownloadEvidenceBytes("o1", "blank")).Error, "Empty evidence payload.");
    EXPECT_EQ(Run(PibboJastipApi::DownloadEvidenceBytes("o1", "")).Error, "Evidence ID tidak valid.");
    const auto photo = Run(PibboJastipApi::DownloadEvidenceBytes("o1", "ok"));
    EXPECT_TRUE(photo.Ok);
    // 0xff does not occur in UTF-8, so a conversion as text would damage these bytes. The j ends
    // the \xd8 escape, being no hex digit.
    EXPECT_EQ(photo.Bytes, "\xff\xd8jpeg");
    const auto request = Last("GET", "/jastip/orders/o1/evidence/ok");
    EXPECT_EQ(request.Header("Authorization"), "Bearer " + ApiClient::Instance()->AccessToken());
    EXPECT_EQ(request.Header("Accept").find("zuviquest"), std::string::npos); // not the REST transport's
}
} // namespace Testing
