#pragma once

namespace ZuviQuest::Core
{
/// How far the active order has come through its escrow. The numbers are stored with the order.
enum class PibboEscrowStage
{
    /// No order state; such a record is not shown on the hub home.
    None = 0,
    /// Placed and paid into escrow; a live order waits for a driver or helper here.
    EscrowLocked = 1,
    /// The merchant confirmed the stock and made the pickup QR code.
    MerchantConfirmedPreparing = 2,
    /// The driver or courier accepted and staked the bond, and is on the way to the pickup.
    DriverBondedAccepted = 3,
    /// Pickup verified (rider picked up, parcel handed over, merchant QR scanned): the trip has started.
    PickupOrMerchantVerified = 4,
    /// The shop receipt is verified.
    ReceiptVerified = 5,
    /// On the way to the drop-off.
    InTransit = 6,
    /// At the destination, waiting for the receiver's 4-digit PIN.
    PinHandshakeReady = 7,
    /// Released and settled.
    Completed = 8,
    /// Frozen for dispute mediation.
    DisputeFrozen = 9
};
} // namespace ZuviQuest::Core
