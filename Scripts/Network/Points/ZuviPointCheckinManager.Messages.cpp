/*
 * Puts check-in reason codes into English status lines, and English status lines into Indonesian.
 * FlagMessage takes a list of codes and asks MessageOfFlag about each in turn, which searches the
 * table here and then the one of DeviceIntegrityStep. Indonesian works on the finished English
 * line rather than on a code, so the English wording is the key that joins the tables.
 */
#include "Scripts/Network/Points/ZuviPointCheckinManager.h"
#include "Scripts/Network/Points/DeviceIntegrityStep.h"

namespace ZuviQuest::Network
{
namespace
{
struct Pair
{
    std::string_view English;
    std::string_view Indonesian;
};

struct Flag
{
    std::string_view Code;
    std::string_view English;
};

constexpr auto NotEligible = "Check-in not eligible";

// Keys must equal the shown line character for character, dots included. "LOW_ACCURACY" first
// becomes "Wait for a more precise GPS fix" through the flags, and that line then finds "Tunggu
// sinyal GPS yang lebih akurat" here.
constexpr Pair Pairs[] = {
    {"Check in at this ZuviPoint", "Check-in di ZuviPoint ini"},
    {"Sign in before checking in", "Login dulu sebelum check-in"},
    {"Checking server status...", "Memeriksa status server..."},
    {"Could not verify this ZuviPoint. Retry", "ZuviPoint ini belum bisa diverifikasi. Coba lagi"},
    {"Wait for a fresh, precise GPS fix", "Tunggu sinyal GPS baru yang akurat"},
    {"Verifying location...", "Memverifikasi lokasi..."},
    {"Verifying device and location...", "Memverifikasi perangkat dan lokasi..."},
    {"Location verified. Claim your reward", "Lokasi terverifikasi. Klaim hadiahmu"},
    {"Check-in unconfirmed. Retry to verify server status", "Check-in belum terkonfirmasi. Coba lagi untuk cek server"},
    {"Check-in expired. Check in again", "Check-in kedaluwarsa. Check-in lagi"},
    {"Claiming reward...", "Mengklaim hadiah..."},
    {"Claim unconfirmed. Retry to verify server status", "Klaim belum terkonfirmasi. Coba lagi untuk cek server"},
    {"Reward claimed today", "Hadiah sudah diklaim hari ini"},
    {"Reward confirmed. Refresh balance", "Hadiah terkonfirmasi. Perbarui saldo"},
    {"Check-in not eligible", "Check-in belum memenuhi syarat"},
    {"Move closer to this ZuviPoint", "Dekati ZuviPoint ini"},
    {"Wait for a more precise GPS fix", "Tunggu sinyal GPS yang lebih akurat"},
    {"Turn on device location", "Nyalakan lokasi perangkat"},
    {"Allow precise location in device settings", "Izinkan lokasi akurat di pengaturan perangkat"},
    {"Location changed too quickly. Wait for GPS to settle", "Lokasi berubah terlalu cepat. Tunggu GPS stabil"},
    {"Reward already claimed today", "Hadiah sudah diklaim hari ini"},
    {"Device verification missing. Retry", "Verifikasi perangkat tidak ada. Coba lagi"},
    {"Device verification expired. Retry", "Verifikasi perangkat kedaluwarsa. Coba lagi"},
    {"Device verification already used. Retry", "Verifikasi perangkat sudah terpakai. Coba lagi"},
    {"Device verification did not match. Retry", "Verifikasi perangkat tidak cocok. Coba lagi"},
    {"Device verification unavailable. Try later", "Verifikasi perangkat belum tersedia. Coba nanti"},
    {"Rewards are unavailable without device verification", "Hadiah tidak tersedia tanpa verifikasi perangkat"},
    {"Device verification paused. Try later", "Verifikasi perangkat dijeda. Coba nanti"},
    {"Use your device's own location", "Gunakan lokasi asli perangkatmu"},
    {"Turn off simulated location", "Matikan lokasi palsu"},
};

constexpr Flag Flags[] = {
    {"OUT_OF_RANGE", "Move closer to this ZuviPoint"},
    {"LOW_ACCURACY", "Wait for a more precise GPS fix"},
    {"STALE_FIX", "GPS fix expired. Wait for a fresh fix"},
    {"LOCATION_UNAVAILABLE", "Wait for a fresh, precise GPS fix"},
    {"LOCATION_DISABLED", "Turn on device location"},
    {"LOCATION_PERMISSION_REQUIRED", "Allow precise location in device settings"},
    {"IMPOSSIBLE_TRAVEL", "Location changed too quickly. Wait for GPS to settle"},
    {"ALREADY_CLAIMED_TODAY", "Reward already claimed today"},
};

std::string_view MessageOfFlag(std::string_view code)
{
    for (const Flag& flag : Flags)
        if (flag.Code == code)
            return flag.English;
    // Codes of the device verification have their texts in that class; a code unknown there as
    // well yields an empty view.
    return DeviceIntegrityStep::MessageOf(code);
}
} // namespace

// The returned view points at a string literal, so it stays valid for the whole run. An empty view
// means that there is no translation, and the caller has to choose what to show.
std::string_view ZuviPointCheckinManager::Indonesian(std::string_view message)
{
    for (const Pair& pair : Pairs)
        if (pair.English == message)
            return pair.Indonesian;
    return {};
}

std::string ZuviPointCheckinManager::FlagMessage(const std::vector<std::string>* codes)
{
    // The order of `codes` decides, not that of the table: {"SOMETHING_ELSE", "LOW_ACCURACY",
    // "OUT_OF_RANGE"} skips the unknown first code and reports the accuracy.
    if (codes)
        for (const std::string& code : *codes)
            if (const std::string_view message = MessageOfFlag(code); !message.empty())
                return std::string(message);
    // Reached for a null pointer, an empty list and a list without a known code, so the caller
    // gets a line to show in every case.
    return NotEligible;
}
} // namespace ZuviQuest::Network
