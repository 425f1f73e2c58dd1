/*
 * Draws payload text as QR textures, reads text from camera frames, sorts scanned text into routes
 * and builds the links that the wallet app or another player's scanner takes in. `ParsePayload`
 * offers one shared route to several parsers in turn; a parser that refuses must leave no address
 * behind, since the next one writes to the same route. The builders write the query keys that
 * these parsers look up first, so the two sides must change together. Decoding goes through
 * `CopyFrame` into one static buffer and then to one of two lazily made readers. The launch
 * methods announce a callback to the wallet client before they try to start the wallet app.
 */
#include "Scripts/Device/PibboQrService.h"

#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/QrCode.h"
#include "Platform/InstalledApps.h"
#include "Platform/Links.h"
#include "Scripts/Network/KorvaneWalletClient.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace ZuviQuest::Device
{
namespace
{
constexpr int MinQrPixels = 256;
constexpr int MaxQrPixels = 1024;
constexpr int MinQuietModules = 2;
constexpr int MaxQuietModules = 6;
constexpr int MinFrameSide = 64;
constexpr int MaxFullFrameSide = 960;
// The shortened form is 8 + 3 + 6 = 17 characters long, so shortening a text of 16 or fewer would
// make it longer.
constexpr int ShortAddressKeep = 16;
constexpr int ShortAddressHead = 8;
constexpr int ShortAddressTail = 6;

/// Keys in lower case; a repeated key keeps its last value.
using QueryMap = std::map<std::string, std::string>;

/// The decoders and the buffer they read, kept for the whole run. The frame upright gets the reader that takes a
/// further look at each frame in turn; the other row order, for cameras that deliver the top row first, a plain one.
struct DecodeState
{
    std::unique_ptr<QrReader> Reader;
    std::unique_ptr<QrReader> TopFirstReader;
    std::vector<std::uint8_t> RgbaBuffer;
};

QrReader& EnsureReader(bool upright)
{
    // Each reader is made on first use and then kept, so what it carries from frame to frame
    // survives between calls.
    auto& state = Static<DecodeState>();
    std::unique_ptr<QrReader>& reader = upright ? state.Reader : state.TopFirstReader;
    if (!reader)
        reader = std::make_unique<QrReader>(
            QrReader::Options{.TryRotate = true, .TryHarder = false, .TryCameraLooks = upright});
    return *reader;
}

QueryMap ParseQueryParams(std::string_view text)
{
    QueryMap parameters;
    // Only the first "?" opens the query; a later one belongs to a value. Text without any gives
    // an empty map, which the parsers read as every field missing.
    const std::size_t question = text.find('?');
    if (question == std::string_view::npos)
        return parameters;
    // Splitting comes before unescaping, so an escaped "%26" inside a value does not cut it:
    // "memo=a%26b" stays one item and becomes "a&b".
    for (const std::string& item : Text::Split(text.substr(question + 1), '&'))
    {
        // The first "=" divides key from value, so "memo=a=b" keeps "a=b". Items without "=" or
        // without a key are skipped, while an empty value is stored and later passed over by
        // `GetParam`.
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        // "+" is a blank only before decoding, so that "%2B" stays a plus sign.
        parameters[Text::ToLower(Url::Unescape(item.substr(0, equals)))] = Url::UnescapeForm(item.substr(equals + 1));
    }
    return parameters;
}

/// The first listed key whose value is not blank, trimmed; else empty.
std::string GetParam(const QueryMap& parameters, std::initializer_list<std::string_view> keys)
{
    // The order of the list is the priority: with {"to", "address"}, a blank "to" gives way to
    // "address", but a filled one wins even when it is no valid address.
    for (std::string_view key : keys)
        if (const auto found = parameters.find(std::string(key));
            found != parameters.end() && !Text::IsBlank(found->second))
            return Text::Trim(found->second);
    return {};
}

bool IsValidAddress(std::string_view raw, std::string& normalised)
{
    return KorvaneWalletClient::IsValidKorvaneAddress(raw, normalised);
}

// Any text other than KVN, an empty one included, becomes KUSD, so a link without a token still
// gets one of the two names.
std::string TokenOf(std::string_view value)
{
    return Text::EqualsIgnoreCase(Text::Trim(value), "KVN") ? "KVN" : "KUSD";
}

// Takes the address from the query, or else from the text between the scheme and the "?". The
// other fields are filled only after the address has passed, so a refusal leaves the route as it
// was for the next parser.
bool TryParsePayment(const std::string& text, QrPayloadRoute& route)
{
    constexpr std::string_view Scheme = "korvane:";
    if (!Text::StartsWithIgnoreCase(text, Scheme))
        return false;
    const QueryMap query = ParseQueryParams(text);
    std::string candidate = GetParam(query, {"to", "address", "addr"});
    if (candidate.empty())
    {
        const std::string_view rest = std::string_view(text).substr(Scheme.size());
        candidate = Text::TrimStart(rest.substr(0, rest.find('?')), "/");
    }
    if (!IsValidAddress(candidate, route.Address))
    {
        // The check may have written to the address before refusing, and the next parser gets the
        // same route.
        route.Address.clear();
        return false;
    }
    route.Kind = QrRouteKind::Pay;
    route.Amount = GetParam(query, {"amount", "amt"});
    route.Token = TokenOf(GetParam(query, {"token", "asset", "currency"}));
    route.Memo = GetParam(query, {"memo", "note"});
    route.DisplayName = GetParam(query, {"name", "merchant"});
    return true;
}

// The prefix alone decides. A link that lacks the order or the pin still matches, with that field
// left empty, so users of the route have to check both.
bool TryParseHandover(const std::string& text, std::string_view prefix, QrRouteKind kind, QrPayloadRoute& route)
{
    if (!Text::StartsWithIgnoreCase(text, prefix))
        return false;
    const QueryMap query = ParseQueryParams(text);
    route.Kind = kind;
    route.OrderId = GetParam(query, {"order", "id"});
    route.Pin = GetParam(query, {"pin", "code"});
    return true;
}

// Takes a friend link or a bare address. A friend link with a bad address is refused at once and
// is not tried as a bare address. The bare form has no prefix to tell it apart, which is why this
// parser runs last.
bool TryParseFriend(const std::string& text, QrPayloadRoute& route)
{
    if (Text::StartsWithIgnoreCase(text, "pibbogo://friend"))
    {
        const QueryMap query = ParseQueryParams(text);
        if (!IsValidAddress(GetParam(query, {"addr", "address", "to"}), route.Address))
        {
            route.Address.clear();
            return false;
        }
        route.Kind = QrRouteKind::Friend;
        route.DisplayName = GetParam(query, {"name", "nick"});
        return true;
    }
    if (!IsValidAddress(text, route.Address))
    {
        route.Address.clear();
        return false;
    }
    route.Kind = QrRouteKind::Friend;
    return true;
}

// A comma counts as the decimal mark: "1,5" becomes "1.5".
std::string AmountText(std::string_view amount)
{
    return Text::Replace(Text::Trim(amount), ",", ".");
}

/// `upright` reverses the rows: a frame starts at its bottom row, and the decoder does not read mirror images. With a
/// `step` of 2 each used pixel is the mean of a 2 × 2 block, which halves the sensor's noise where every second pixel
/// alone would keep it and fold fine detail into false edges.
void CopyFrame(std::span<const Color32> pixels, int width, int height, int step, bool upright,
               std::vector<std::uint8_t>& buffer)
{
    // With a step of 2 an odd last column or row is left out: a width of 961 gives 480 pixels, and
    // the block below never reads past the frame.
    const int usedWidth = width / step;
    const int usedHeight = height / step;
    const std::size_t needed = static_cast<std::size_t>(usedWidth) * usedHeight * 4;
    // Every byte is overwritten below, so old content does no harm and memory is touched only when
    // the size changes.
    if (buffer.size() != needed)
        buffer.assign(needed, 0);
    std::size_t out = 0;
    const auto put = [&](int red, int green, int blue) {
        buffer[out++] = std::uint8_t(red);
        buffer[out++] = std::uint8_t(green);
        buffer[out++] = std::uint8_t(blue);
        // The fourth byte is always opaque; the camera's own alpha is ignored.
        buffer[out++] = 255;
    };
    for (int y = 0; y < usedHeight; ++y)
    {
        const int source = upright ? usedHeight - 1 - y : y;
        // The row offset uses the full frame width, not twice the used width, because an unused
        // odd column still takes up space in each row. The product is made in `size_t` to keep it
        // from overflowing an int.
        const Color32* row = pixels.data() + static_cast<std::size_t>(source) * step * width;
        if (step == 1)
        {
            for (int x = 0; x < usedWidth; ++x)
                put(row[x].R, row[x].G, row[x].B);
            continue;
        }
        const Color32* next = row + width;
        for (int x = 0; x < usedWidth; ++x)
        {
            const Color32* top = row + 2 * x;
            const Color32* bottom = next + 2 * x;
            // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11 and 11 sum to 42, and 44
            // / 4 is 11. Four times 255 gives 1022 / 4 = 255, so the result still fits a byte.
            put((top[0].R + top[1].R + bottom[0].R + bottom[1].R + 2) / 4,
                (top[0].G + top[1].G + bottom[0].G + bottom[1].G + 2) / 4,
                (top[0].B + top[1].B + bottom[0].B + bottom[1].B + 2) / 4);
        }
    }
}
} // namespace

TexturePtr PibboQrService::EncodeQr(const std::string& payload, int pixelSize, int quietModules)
{
    const std::string text = Text::IsBlank(payload) ? std::string(PlaceholderPayload) : payload;
    // The matrix and the bitmap must share this size, since each bitmap pixel looks up one matrix
    // cell. A request for 100 gives 256.
    const int size = std::clamp(pixelSize, MinQrPixels, MaxQrPixels);
    // The `Engine::` prefix is needed: without it the name would find this method instead of the
    // engine's function.
    const QrMatrix matrix = Engine::EncodeQr(text, size, std::clamp(quietModules, MinQuietModules, MaxQuietModules));
    // The matrix starts at the symbol's top, a bitmap at its bottom.
    const Bitmap pixels = Bitmap::Generate(
        size, size, [&](int x, int y) { return matrix.At(x, size - 1 - y) ? DarkModule : LightModule; });
    // Point filtering keeps the module edges sharp when the texture is scaled; clamping keeps one
    // edge from bleeding into the opposite one.
    return Texture::Create(pixels, {.Name = "PibboQr", .Filter = TextureFilter::Point, .Wrap = TextureWrap::Clamp});
}

std::optional<std::string> PibboQrService::TryDecodeFrame(std::span<const Color32> pixels, int width, int height)
{
    // The side checks come first, so a negative size is turned away before the cast to `size_t`.
    // The length check keeps `CopyFrame` from reading past the span.
    if (width < MinFrameSide || height < MinFrameSide || pixels.size() < static_cast<std::size_t>(width) * height)
        return std::nullopt;
    // A 960 × 720 frame is read whole; a 1280 × 720 frame is read as 640 × 360.
    const int step = width > MaxFullFrameSide || height > MaxFullFrameSide ? 2 : 1;
    auto& buffer = Static<DecodeState>().RgbaBuffer;
    // A camera that mirrors its frames vertically delivers them top row first; try both orders.
    for (const bool upright : {true, false})
    {
        CopyFrame(pixels, width, height, step, upright, buffer);
        // The sizes passed here must match the ones `CopyFrame` computes, as the buffer carries no
        // dimensions of its own.
        const auto text = EnsureReader(upright).Read(buffer, width / step, height / step);
        if (text && !Text::IsBlank(*text))
            return Text::Trim(*text);
    }
    return std::nullopt;
}

QrPayloadRoute PibboQrService::ParsePayload(std::string_view raw)
{
    QrPayloadRoute route;
    route.RawText = Text::Trim(raw);
    // This is a reference into the route, so no parser may write `RawText` while it reads the
    // text.
    const std::string& text = route.RawText;
    if (text.empty())
        return route;
    if (TryParsePayment(text, route) ||
        TryParseHandover(text, "pibbogo://ride/pickup", QrRouteKind::RidePickup, route) ||
        TryParseHandover(text, "pibbogo://jastip/handover", QrRouteKind::JastipHandover, route) ||
        TryParseFriend(text, route))
        return route;
    // A fresh route is returned, so nothing a refusing parser wrote can reach the caller.
    return QrPayloadRoute{.RawText = text};
}

std::string PibboQrService::BuildPaymentUri(std::string_view address, std::optional<std::string_view> amount,
                                            std::string_view token, std::string_view memo)
{
    const std::string to = Text::Trim(address);
    // Without an amount the token and memo are dropped as well. When scanned, such a bare address
    // is read by `ParsePayload` as Friend, not Pay.
    if (!amount || amount->empty())
        return to;
    std::string uri = "korvane://pay?to=" + Url::Escape(to) + "&amount=" + Url::Escape(AmountText(*amount)) +
                      "&token=" + TokenOf(token);
    if (!Text::IsBlank(memo))
        uri += "&memo=" + Url::Escape(Text::Trim(memo));
    return uri;
}

std::string PibboQrService::BuildFriendUri(std::string_view address, std::string_view displayName)
{
    // A blank name is replaced, so the scanner of this link always finds a name to show.
    return "pibbogo://friend?addr=" + Url::Escape(Text::Trim(address)) +
           "&name=" + Url::Escape(Text::IsBlank(displayName) ? std::string("Explorer") : Text::Trim(displayName));
}

std::string PibboQrService::BuildRidePickupUri(std::string_view orderId, std::string_view pin)
{
    return "pibbogo://ride/pickup?order=" + Url::Escape(orderId) + "&pin=" + Url::Escape(pin);
}

std::string PibboQrService::BuildJastipHandoverUri(std::string_view orderId, std::string_view pin)
{
    return "pibbogo://jastip/handover?order=" + Url::Escape(orderId) + "&pin=" + Url::Escape(pin);
}

std::string PibboQrService::BuildEscrowUri(std::string_view mode, std::string_view toAddress, std::string_view amount,
                                           std::string_view token, std::string_view orderId,
                                           std::optional<int> bondTier, std::string_view memo)
{
    const std::string assetId = Text::EqualsIgnoreCase(token, "KVN") ? "kvn:native" : "kvn:kusd";
    std::string uri = "korvane://escrow?mode=" + Url::Escape(Text::OrIfBlank(Text::Trim(mode), "pibbogo_ride_escrow")) +
                      "&to=" + Url::Escape(Text::Trim(toAddress)) +
                      "&amount=" + Url::Escape(Text::IsBlank(amount) ? std::string("0") : AmountText(amount)) +
                      "&assetId=" + Url::Escape(assetId) +
                      "&callback=" + Url::Escape(KorvaneWalletClient::TxCallbackSchemeUrl);
    if (!Text::IsBlank(orderId))
        uri += "&orderId=" + Url::Escape(Text::Trim(orderId));
    // A tier of 0 is written too; only an unset one is left out.
    if (bondTier)
        uri += "&bondTier=" + std::to_string(*bondTier);
    if (!Text::IsBlank(memo))
        uri += "&memo=" + Url::Escape(Text::Trim(memo));
    return uri;
}

bool PibboQrService::LaunchWalletPayIntent(std::string_view toAddress, std::string_view amount, std::string_view token,
                                           std::string_view memo, std::string& feedback)
{
    // An empty amount becomes "0", because `BuildPaymentUri` would otherwise return the bare
    // address, and "&callback=" would follow a text that has no query.
    const std::string link = BuildPaymentUri(toAddress, amount.empty() ? std::string_view("0") : amount, token, memo) +
                             "&callback=" + Url::Escape(KorvaneWalletClient::TxCallbackSchemeUrl);
    // Announced before the wallet starts, so that an answer cannot arrive ahead of the
    // expectation. There may be no client, hence the null check.
    if (auto* client = KorvaneWalletClient::Instance())
        client->ExpectNewCallback();
    if (TryStartWalletPackageIntent(link))
    {
        feedback = "Opening Korvane Wallet to sign transaction...";
        return true;
    }
    // The web wallet page takes no payment, so the player carries the link there.
    Input::Get().SetClipboard(link);
    feedback = "Wallet signing link copied! Complete transfer in Korvane Wallet.";
    // The link is already on the clipboard and the feedback is set, so a web page that does not
    // open is only logged.
    try
    {
        Service<Platform::Links>().Open(KorvaneWalletClient::WebWalletUrl());
    }
    catch (const std::exception& error)
    {
        Log::Warning("[PibboQrService] Web wallet did not open: {}", error.what());
    }
    return false;
}

bool PibboQrService::TryStartWalletPackageIntent(const std::string& uri)
{
    // An exception counts as "not started", which lets the callers go on to their own fallback.
    try
    {
        return Service<Platform::InstalledApps>().OpenLinkIn(KorvaneWalletClient::WalletAppPackageId(), uri);
    }
    catch (const std::exception& error)
    {
        Log::Warning("[PibboQrService] Native wallet intent fallback: {}", error.what());
        return false;
    }
}

bool PibboQrService::LaunchWalletEscrowIntent(std::string_view mode, std::string_view toAddress,
                                              std::string_view amount, std::string_view token, std::string_view orderId,
                                              std::optional<int> bondTier, std::string_view memo, std::string& feedback)
{
    if (auto* client = KorvaneWalletClient::Instance())
        client->ExpectNewCallback();
    const bool started =
        TryStartWalletPackageIntent(BuildEscrowUri(mode, toAddress, amount, token, orderId, bondTier, memo));
    // Unlike a payment, an escrow that does not start leaves nothing on the clipboard; the
    // feedback and the false result are all the caller gets.
    feedback = started ? "Approve escrow transaction in Korvane Wallet..."
                       : "Korvane Wallet APK not available for escrow signing.";
    return started;
}

std::string PibboQrService::ShortAddress(std::string_view address)
{
    if (Text::Length(address) <= ShortAddressKeep)
        return std::string(address);
    return Text::Left(address, ShortAddressHead) + "..." + Text::Right(address, ShortAddressTail);
}
} // namespace ZuviQuest::Device
