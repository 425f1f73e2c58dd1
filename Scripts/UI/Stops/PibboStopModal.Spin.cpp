/*
 * Runs the wheel of the stop modal: a timed turn that pays experience and one food, followed by a
 * cool-down kept in the preferences for each stop name. RefreshSpinState derives the button and
 * status line from the cool-down first and the player's position second, and a click tests both
 * again before the turn starts. The routine animates the wheel, stores the cool-down, grants the
 * prize, refreshes the card and opens the reward popup. The flags for a running turn and an open
 * popup keep a second turn from starting in between.
 */
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Render/Texture.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/UI/Stops/StopCardLayout.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <charconv>

namespace ZuviQuest::UI
{
namespace
{
constexpr Color PopupFill{1, 0.98f, 0.9f, 1};
constexpr Color FoodSubInk{0.18f, 0.36f, 0.46f, 1};

constexpr float WheelSize = 336;
// A turn is the base plus a random part of up to 360 degrees, so the wheel makes between three and
// four rounds.
constexpr float BaseTurnDegrees = 1080;
constexpr float ExtraTurnDegrees = 360;
constexpr float PointerWobbleCycles = 8;
constexpr float PointerWobblePerDegreePerSecond = 0.018f;
constexpr float MaxPointerWobbleDegrees = 14;
constexpr int HubSpinXp = 45;
constexpr int StopSpinXp = 35;
constexpr float AuraMultiplier = 1.25f;

constexpr auto SunsetFoodId = "batam_sunset";
constexpr auto SunsetFoodName = "Batam Sunset Pibbo";
constexpr auto BerryFoodId = "berry_pibbo";
constexpr auto BerryFoodName = "Strawberry Pibbo";

// The whole text has to be a number. A missing key, an empty text or trailing characters such as
// "120x" give 0, which lies in the past and so means no cool-down.
std::int64_t StoredCooldownUntil(const std::string& key)
{
    const std::string text = Prefs::GetString(key);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

bool IsAuraActive()
{
    const PibboNearbySocialSystem* radar = PibboNearbySocialSystem::Instance();
    return radar && radar->VisibleNearbyCount() > 0;
}

std::string FreeSpinHint()
{
    // The two minutes and 45 m are written into the text, not taken from SpinCooldownSeconds and
    // MaxSpinDistanceMeters. A change to either constant needs a change here in both languages.
    return T("Free every 2 min • within 45 m", "Gratis tiap 2 menit • maks 45 m");
}

std::string SpinLabel()
{
    return T("SPIN PIBBOSPIN", "PUTAR PIBBOSPIN");
}

/// A downward teardrop: a coral tip, a gold round head and a dark rim.
Color PointerPixel(int x, int y)
{
    constexpr Color Tip{1, 0.42f, 0.48f, 1};
    constexpr Color Head{1, 0.84f, 0.24f, 1};
    // Runs from 0 at the tip to 1 at the top of the head. The half width grows from 2 to 26 pixels
    // at 0.72 and then closes along a quarter ellipse, which also starts at 26, so the outline has
    // no step. Rows 71 and 72 go past 1, where max keeps the square root from a negative number.
    const float a = float(y - 4) / 66;
    const float halfWidth = a < 0.72f
                                ? 2 + 24 * Clamp01(a / 0.72f)
                                : 26 * std::sqrt(std::max(0.0f, 1 - ((a - 0.72f) / 0.28f) * ((a - 0.72f) / 0.28f)));
    const float fromMiddle = std::abs(float(x) - 32);
    if (y < 4 || y > 72 || fromMiddle > halfWidth)
        return Color::Clear;
    // Whatever lies inside the outline but within 5.5 pixels of its side, or near the top or
    // bottom row, becomes the rim. Close to the tip the shape is narrower than that, so it is all
    // rim.
    const bool filled = y >= 10 && y <= 67 && fromMiddle <= halfWidth - 5.5f;
    if (!filled)
        return NavyInk;
    return a <= 0.58f ? Tip : Head;
}

/// Drawn once per run and shared by every card.
struct PointerSpriteCache
{
    SpritePtr Sprite;
};

SpritePtr CreatePointerTriangleSprite()
{
    SpritePtr& cached = Static<PointerSpriteCache>().Sprite;
    if (!cached)
        cached = Sprite::Create(Texture::Create(Bitmap::Generate(64, 76, PointerPixel)));
    return cached;
}

std::string SpinRewardText(int xp)
{
    return Format(T("Reward: +{0} XP\n+1 random Pibbo Food", "Hadiah: +{0} XP\n+1 Pibbo Food acak"), xp);
}

std::string WaitLabel(float remainingSeconds)
{
    // Rounds up, so the label does not reach 0:00 while time is left. 75 seconds give "1:15" and
    // 62 give "1:02".
    const int seconds = SaturateToInt(std::ceil(remainingSeconds));
    return T("WAIT ", "TUNGGU ") + Format("{0}:{1:00}", seconds / 60, seconds % 60);
}
} // namespace

int PibboStopModal::SpinXp(bool isHub, bool aura)
{
    const int base = isHub ? HubSpinXp : StopSpinXp;
    // Rounded to the nearest whole number, not cut off: a hub's 45 becomes 56.25 and pays 56, a
    // stop's 35 becomes 43.75 and pays 44.
    return aura ? int(std::nearbyint(float(base) * AuraMultiplier)) : base;
}

std::string PibboStopModal::GetCooldownPrefKey(std::string_view stopName)
{
    return "pibbogo.spin.next." + std::string(stopName);
}

float PibboStopModal::GetCooldownRemaining() const
{
    // The preference holds the end of the cool-down in Unix seconds, not a duration, so it keeps
    // running while the game is closed. An end that has passed gives 0, not a negative number.
    const std::int64_t remaining = StoredCooldownUntil(GetCooldownPrefKey(_stopName)) - Time::UnixSeconds();
    return float(std::max<std::int64_t>(0, remaining));
}

// Returns the verdict and, on a refusal, the localized reason for the status line. The fix is
// judged before the distance, so a poor fix refuses even a player who stands at the stop. A stop
// without a world position has no distance test.
std::pair<bool, std::string> PibboStopModal::IsWithinGeofence()
{
    if (const GPSLocationService* gps = GPSLocationService::Instance();
        gps && (!gps->HasRealFix() || gps->CurrentAccuracy() > MaxFixAccuracyMeters))
        return {false, T("Waiting for a precise GPS fix (50 m)", "Menunggu sinyal GPS akurat (50 m)")};
    if (!_stopWorldPos)
        return {true, {}};
    // Looked up on first need and kept, as the position is tested again on later refreshes and
    // clicks.
    if (!_player)
        _player = FindFirst<PlayerMovement>();
    if (!_player)
        return {true, {}};
    const float distance = Length(Flat(_player->GetNode().Position() - *_stopWorldPos));
    if (distance <= MaxSpinDistanceMeters)
        return {true, {}};
    return {false,
            Format(T("Move within {0:0} m to spin ({1:0} m away)", "Dekati maks {0:0} m untuk memutar (jarak {1:0} m)"),
                   MaxSpinDistanceMeters, distance)};
}

void PibboStopModal::BuildSpinCard(Node& content)
{
    UiImage& card =
        Panel(content, "SpinCard", {.color = SoftSkyCard, .radius = 34, .outline = 3, .outlineColor = ArenaOutline},
              StopCard::At(Pad, SpinCardY, InnerW, SpinCardH));
    Node& stage = Ui::Box(card, "WheelStage", StopCard::At(24, 24, WheelSize, WheelSize));
    _wheel = Ui::RectOf(Ui::Icon(stage, "SpinWheel",
                                 PibboAssets::LoadSprite("PibboGo/Phase3/Icon_PibboSpin", "PibboGo/Icon_Coin"),
                                 Ui::Centered({WheelSize, WheelSize})));
    UiImage& pointer = Ui::Image(stage, "FixedSpinPointer", {.sprite = CreatePointerTriangleSprite(), .hit = false},
                                 Ui::At(Anchor::Top, {0, -14}, {54, 64}, {0.5f, 0.85f}));
    _pointer = Ui::RectOf(pointer);

    StopCard::Text(card, "SpinTitle", "PIBBOSPIN", HeadingStyle(48), StopCard::At(384, 64, 528, 62));
    // This amount is worked out once, from the aura at the time of building. The routine reads the
    // aura again when the wheel stops, and that reading sets the prize.
    StopCard::Text(card, "SpinReward", SpinRewardText(SpinXp(IsAuraActive())), BodyStyle(MinFont, LagoonInk),
                   StopCard::At(384, 146, 528, 106));
    _spinStatus = StopCard::Text(card, "SpinStatus", FreeSpinHint(), SingleLine(BodyStyle(MinFont, PebbleInk)),
                                 StopCard::At(24, 384, 888, 52));
    _spinButton = StopCard::Button(card, "SpinBtn", SpinLabel(), SunnyGold, 44, StopCard::At(24, 456, 888, 144));
    OnClick(*_spinButton, [this] { OnSpinClicked(); });
}

void PibboStopModal::RefreshSpinState()
{
    if (!_spinButton)
        return;
    // The cool-down goes first because it holds wherever the player is. While it runs, the status
    // line keeps showing the last prize if this card has paid one, and the general hint otherwise.
    if (const float remaining = GetCooldownRemaining(); remaining > 0)
    {
        SetSpinButton(false, WaitLabel(remaining));
        if (_lastWinText.empty())
            SetStatus(FreeSpinHint(), PebbleInk);
        else
            SetStatus(_lastWinText, MintInk);
        return;
    }
    const auto [allowed, reason] = IsWithinGeofence();
    if (allowed)
    {
        // The stop can be spun again, so the old prize must not come back in the next cool-down
        // before a new one is won.
        _lastWinText.clear();
        SetSpinButton(true, SpinLabel());
        SetStatus(FreeSpinHint(), PebbleInk);
    }
    else
    {
        SetSpinButton(false, SpinLabel());
        SetStatus(reason, CoralPop);
    }
}

void PibboStopModal::SetSpinButton(bool ready, const std::string& label)
{
    if (!_spinButton)
        return;
    _spinButton->SetInteractable(ready);
    SetButtonColor(*_spinButton, ready ? SunnyGold : SoftRowBg);
    // The text is set only when it differs, so repeated refreshes with the same label do not touch
    // it.
    if (UiLabel* text = LabelOf(*_spinButton); text && text->Text() != label)
        text->SetText(label);
}

void PibboStopModal::SetStatus(const std::string& text, Color color)
{
    if (!_spinStatus)
        return;
    if (_spinStatus->Text() != text)
        _spinStatus->SetText(text);
    _spinStatus->SetColor(color);
}

void PibboStopModal::OnSpinClicked()
{
    // The popup flag matters on its own, because the prize can stay on screen until after the
    // cool-down has run out.
    if (_spinning || _popupOpen || GetCooldownRemaining() > 0)
        return;
    // Tested again here because the player may have moved, or the fix worsened, since the button
    // was last refreshed.
    const auto [allowed, reason] = IsWithinGeofence();
    if (!allowed)
    {
        PibboSfx::PlayError();
        SetStatus(reason, CoralPop);
        return;
    }
    // Set before the routine starts, so another click is refused from this point on. The cool-down
    // cannot do this yet, as it is stored only when the wheel has stopped.
    _spinning = true;
    SetSpinButton(false, T("Spinning...", "Memutar..."));
    Start(SpinWheelRoutine());
}

Routine<> PibboStopModal::SpinWheelRoutine()
{
    PibboSfx::PlayGachaCrank();
    float elapsed = 0;
    const float total = BaseTurnDegrees + Random::Range(0.0f, ExtraTurnDegrees);
    const float start = _wheel ? EulerAngles(_wheel->GetNode().LocalRotation()).z : 0;
    float lastAngle = start;
    while (elapsed < SpinSeconds)
    {
        // Unscaled time keeps the wheel turning at its normal pace when the game's time scale is
        // changed or set to 0.
        const float dt = Time::UnscaledDelta();
        elapsed += dt;
        const float progress = std::min(elapsed / SpinSeconds, 1.0f);
        // A cubic ease-out: the wheel starts fast and slows to a stop. Halfway through the time it
        // has done 1 - 0.5³ = 0.875 of the turn. Progress is capped at 1, so a long last frame
        // still ends exactly on the total.
        const float angle = start - total * (1 - (1 - progress) * (1 - progress) * (1 - progress));
        if (_wheel)
            _wheel->SetRotation(angle);
        // The lower bound on the frame time avoids a division by zero.
        const float speed = std::abs(angle - lastAngle) / std::max(dt, 0.001f);
        // The pointer swings eight times per wheel round, and its swing shrinks as the wheel
        // slows. At 500 degrees per second it reaches 9 degrees; from about 778 on the limit of 14
        // holds.
        if (_pointer)
            _pointer->SetRotation(std::sin(PointerWobbleCycles * angle * Pi / 180) *
                                  Clamp(PointerWobblePerDegreePerSecond * speed, 0.0f, MaxPointerWobbleDegrees));
        lastAngle = angle;
        co_await NextFrame();
    }
    if (_pointer)
        _pointer->SetRotation(0);

    // Stored and saved before the prize is granted, so an interruption between the two cannot
    // leave a prize without its cool-down.
    Prefs::SetString(GetCooldownPrefKey(_stopName), std::to_string(Time::UnixSeconds() + SpinCooldownSeconds));
    Prefs::Save();
    const bool aura = IsAuraActive();
    const int xp = SpinXp(aura);
    const bool sunset = Random::Value() < SunsetFoodChance;
    const std::string foodName = sunset ? SunsetFoodName : BerryFoodName;
    PibboCareSystem* care = PibboCareSystem::Instance();
    const std::string evolution = care ? care->AwardDirectReward(0, xp, sunset ? SunsetFoodId : BerryFoodId, 1) : "";
    // An empty answer, which is also what a missing care system gives, plays the coin sound; any
    // other text brings the fanfare.
    if (evolution.empty())
        PibboSfx::PlayCoin();
    else
        PibboSfx::PlayLegendaryFanfare();
    _lastWinText = Format(T("Won +{0} XP • +1 {1}", "Dapat +{0} XP • +1 {1}"), xp, foodName);

    // Cleared before the popup opens, which raises its own flag. No frame passes in between, so a
    // click cannot slip through. The win text is set earlier because RefreshSpinState shows it.
    _spinning = false;
    RefreshSpinState();
    RefreshRelicRows();
    ShowSpinRewardPopup(xp, foodName, aura);
}

void PibboStopModal::ShowSpinRewardPopup(int xp, const std::string& foodName, bool aura)
{
    // Leaves before the popup flag is raised: without a popup there would be no button to lower it
    // again, and later spins would be refused.
    if (!_card)
        return;
    _popupOpen = true;
    // The sections stay hidden until the claim button shows them again, so each way of closing the
    // popup has to do both that and lower the flag.
    SetCardSectionsVisible(false);
    const float height = Ui::RectOf(*_card).Height();
    UiImage& popup = Panel(*_card, "SpinRewardPopup", {.color = PopupFill, .radius = 44});
    _rewardPopup = popup.GetNode();

    UiImage& badge = Panel(popup, "WinBadge", {.color = SunnyGold, .radius = 48, .outline = 3.5f, .hit = false},
                           StopCard::At(204, 160, 600, 96));
    StopCard::Text(badge, "Text", T("PIBBOSPIN REWARD!", "HADIAH PIBBOSPIN!"),
                   SingleLine(HeadingStyle(44, NavyInk, Align::Center)), Ui::Fill({12, 0}));
    Ui::Icon(popup, "PrizeArt", PibboAssets::LoadSprite("PibboGo/Phase2/Game_FeverTrophy", "PibboGo/Icon_Coin"),
             StopCard::At(364, 304, 280, 280));
    StopCard::Text(popup, "WinXp", Format("+{0} XP", xp), SingleLine(HeadingStyle(64, NavyInk, Align::Center)),
                   StopCard::At(Pad, 632, InnerW, 82));
    if (aura)
        StopCard::Text(popup, "AuraNote", T("Includes +25% Social Aura", "Termasuk Aura Sosial +25%"),
                       BodyStyle(MinFont, JadeInk, Align::Center), StopCard::At(Pad, 734, InnerW, 52));
    UiImage& food =
        Panel(popup, "FoodBox",
              {.color = Color::White, .radius = 28, .outline = 3.5f, .outlineColor = MintAccent, .hit = false},
              StopCard::At(60, 831, 888, 192));
    StopCard::Text(food, "FoodTitle", "+1 " + foodName, SingleLine(HeadingStyle(40, NavyInk, Align::Center)),
                   StopCard::At(24, 36, 840, 54));
    StopCard::Text(food, "FoodSub", T("Pibbo Food added to PIBBO BAG", "Pibbo Food masuk ke PIBBO BAG"),
                   SingleLine(BodyStyle(MinFont, FoodSubInk, Align::Center)), StopCard::At(24, 102, 840, 54));
    Button& claim = StopCard::Button(popup, "ClaimSpinBtn", T("AWESOME! TAKE IT", "KEREN! AMBIL"), MintAccent, 44,
                                     StopCard::At(60, height - 180, 888, 144));
    // The prize is in the bag already; the button only dismisses.
    OnClick(claim, [this] {
        PibboSfx::PlayCoin();
        if (_rewardPopup)
            _rewardPopup->Destroy();
        _popupOpen = false;
        SetCardSectionsVisible(true);
    });
}
} // namespace ZuviQuest::UI
