#pragma once

#include "Engine/Render/Texture.h"
#include "Scripts/Device/QrPayloadRoute.h"
#include "Scripts/Game.h"

#include <optional>
#include <span>
#include <string>

namespace ZuviQuest::Device
{
/// Every QR payload the app shows or scans: their grammar, the QR symbol both ways, and the hand-over of a payment
/// to the wallet app. Main thread only; decoding shares one decoder and one buffer, so it is not re-entrant.
///
/// The forms, tried in this order: "korvane:..." with a valid address is a payment; "pibbogo://ride/pickup" and
/// "pibbogo://jastip/handover" are order hand-overs; "pibbogo://friend?addr=" and a bare address are an explorer;
/// anything else, "pibbogo://wallet" included, is Unknown.
class PibboQrService
{
public:
    static constexpr Color32 DarkModule{11, 19, 32, 255};
    static constexpr Color32 LightModule{255, 255, 255, 255};
    /// Encoded when there is nothing to show.
    static constexpr auto PlaceholderPayload = "pibbogo://wallet";

    /// A square texture of `pixelSize` (256..1024) with a margin of `quietModules` (2..6), at error correction level
    /// M. The symbol's top row is the picture's top. A blank payload encodes the placeholder. Owned by the caller.
    /// Throws std::invalid_argument for a payload too long for any symbol (some 2,300 bytes).
    static TexturePtr EncodeQr(const std::string& payload, int pixelSize, int quietModules);
    /// The text of a QR symbol in a camera frame, trimmed; none when there is none. Frames wider or taller than 960
    /// are halved first. Never throws.
    static std::optional<std::string> TryDecodeFrame(std::span<const Color32> pixels, int width, int height);

    /// Never fails: what is not recognised is Unknown, with its raw text.
    static QrPayloadRoute ParsePayload(std::string_view raw);

    /// "korvane://pay?to=...&amount=...&token=KVN|KUSD[&memo=...]", or the bare address when there is no amount.
    static std::string BuildPaymentUri(std::string_view address, std::optional<std::string_view> amount,
                                       std::string_view token, std::string_view memo = {});
    static std::string BuildFriendUri(std::string_view address, std::string_view displayName);
    static std::string BuildRidePickupUri(std::string_view orderId, std::string_view pin);
    static std::string BuildJastipHandoverUri(std::string_view orderId, std::string_view pin);
    static std::string BuildEscrowUri(std::string_view mode, std::string_view toAddress, std::string_view amount,
                                      std::string_view token, std::string_view orderId, std::optional<int> bondTier,
                                      std::string_view memo);

    /// Hands the payment to the wallet app, which answers on "pibbogo://tx-result". Without it, the payment link
    /// goes on the clipboard, the web wallet opens, and the answer is false. `feedback` is the text for the player.
    static bool LaunchWalletPayIntent(std::string_view toAddress, std::string_view amount, std::string_view token,
                                      std::string_view memo, std::string& feedback);
    /// True when the wallet app took the link.
    static bool TryStartWalletPackageIntent(const std::string& uri);
    static bool LaunchWalletEscrowIntent(std::string_view mode, std::string_view toAddress, std::string_view amount,
                                         std::string_view token, std::string_view orderId, std::optional<int> bondTier,
                                         std::string_view memo, std::string& feedback);

    /// Up to 16 characters whole, else the first 8, "..." and the last 6.
    static std::string ShortAddress(std::string_view address);
};
} // namespace ZuviQuest::Device
