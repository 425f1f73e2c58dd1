/*
 * Runs the prize machine from opening to reward. Show stores the drop's name, score and callback,
 * then Build lays out the card from them. The first press on the spin button starts SpinSequence,
 * which rolls the prize, plays the crank and the capsule, grants the prize and only then shows the
 * result card. RollPrize makes the random draws and hands them to TierOf and PrizeOf, which draw
 * nothing themselves. The callback leaves through OnClosing or OnModalDestroyed, whichever comes
 * first.
 */
#include "Scripts/UI/Games/PibboGachaModal.h"

#include "Engine/Core/Format.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color SubtitleInk{0.2f, 0.34f, 0.48f, 1};
constexpr Color StageFill{0.89f, 0.96f, 1, 1};
constexpr Color StageOutline{0.68f, 0.84f, 0.94f, 1};
constexpr Color StatusInk{0.14f, 0.44f, 0.40f, 1};
constexpr Color StampInk{0.08f, 0.50f, 0.42f, 1};
constexpr Color RareCard{0.89f, 0.97f, 1, 1};
constexpr Color EpicCard{0.95f, 0.91f, 1, 1};
constexpr Color EpicPill{0.76f, 0.56f, 1, 1};
constexpr Color LegendaryCard{1, 0.96f, 0.80f, 1};

constexpr Vec2 CardSize{940, 1180};
constexpr float CrankSeconds = 0.6f;
constexpr float CapsuleSeconds = 0.85f;
constexpr float PopSeconds = 0.45f;
constexpr Vec2 MachineRest{0, 10};

// Cumulative thresholds of (Legendary, Epic, Rare); Common takes the rest.
constexpr std::array FeverLine{0.13f, 0.35f, 0.70f};
constexpr std::array WinLine{0.07f, 0.23f, 0.55f};
// Shares of the second draw within a tier, not of all spins: on the win line the Rare Matcha Boba
// comes up in 0.32 * 0.65 = 20.8% of spins.
constexpr float MatchaBobaShare = 0.65f;
constexpr float BerryPackShare = 0.55f;
constexpr int MinCommonPts = 45;
constexpr int MaxCommonPts = 69;

constexpr auto FallbackPortrait = "PibboGo/Avatars/Avatar_PIBBO";
constexpr auto TrophySprite = "PibboGo/Phase2/Game_FeverTrophy";
constexpr auto ChestSprite = "PibboGo/Phase2/Drop_Chest";
constexpr auto CapsuleSprite = "PibboGo/Phase2/Drop_Capsule";
constexpr auto BubbleSprite = "PibboGo/Phase2/Drop_Bubble";

using Rarity = PibboGachaModal::Rarity;
using GachaPrize = PibboGachaModal::GachaPrize;

GachaPrize LegendaryWardrobe(const std::string& wardrobeId)
{
    // An id other than the two named here gets the cape's title, so a new wardrobe piece needs its
    // own case.
    const std::string title = wardrobeId == "royal_crown"   ? "Golden Royal Crown 3D!"
                              : wardrobeId == "angel_wings" ? "Angel Star Wings 3D!"
                                                            : "Quantum Star Cape 3D!";
    // The values are matched to GachaPrize by position. Points and XP are both int, so swapping
    // those fields in the struct would still compile and exchange the amounts.
    return {Rarity::Legendary,
            title,
            T("Legendary 3D accessory auto-equipped + 500 PTS + 150 XP!",
              "Aksesori 3D Legendary terpasang otomatis + 500 PTS + 150 XP!"),
            500,
            150,
            {},
            0,
            wardrobeId,
            TrophySprite};
}

// The picture that drops from the machine, which is not the prize's own icon: an Epic prize drops
// as the capsule but shows the chest on the result card.
std::string CapsuleOf(Rarity tier)
{
    switch (tier)
    {
    case Rarity::Legendary: return ChestSprite;
    case Rarity::Epic: return CapsuleSprite;
    default: return BubbleSprite;
    }
}

struct TierLook
{
    Color Card;
    Color Pill;
    std::string PillText;
};

TierLook LookOf(Rarity tier)
{
    // Without a default case a compiler can warn when a new tier is missing here. The return below
    // the switch covers values outside the enum.
    switch (tier)
    {
    case Rarity::Common: return {CreamCard, MintAccent, "COMMON REWARD!"};
    case Rarity::Rare: return {RareCard, SkyPrimary, "RARE REWARD!"};
    case Rarity::Epic: return {EpicCard, EpicPill, "EPIC REWARD!"};
    case Rarity::Legendary: return {LegendaryCard, SunnyGold, "LEGENDARY PULL!!"};
    }
    return {CreamCard, MintAccent, {}};
}

// May come back null; the result card then leaves the portrait out.
SpritePtr ResultPortrait()
{
    const PibboThemeSystem* theme = PibboThemeSystem::Instance();
    return theme ? theme->GetCurrentCharacterAvatarSprite() : PibboAssets::LoadSprite(FallbackPortrait);
}
} // namespace

void PibboGachaModal::Show(const std::string& dropName, int miniGameScore, std::function<void()> onClosed)
{
    PibboGachaModal* gacha = Open();
    if (!gacha)
    {
        // Nowhere to show the machine: end the drop's sequence rather than leave it waiting.
        if (onClosed)
            onClosed();
        return;
    }
    // The three fields are set before Build, which writes the name and the score into its labels.
    gacha->_dropName = dropName.empty() ? "Mystery Drop" : dropName;
    gacha->_miniGameScore = miniGameScore;
    gacha->_onClosed = std::move(onClosed);
    gacha->Build();
}

// Each line is an exclusive upper bound. A draw of 0.10 is Legendary in fever but Epic otherwise,
// and 0.13 in fever is already Epic. A draw of 1 is Common.
Rarity PibboGachaModal::TierOf(float draw, bool fever)
{
    const std::array<float, 3>& line = fever ? FeverLine : WinLine;
    if (draw < line[0])
        return Rarity::Legendary;
    if (draw < line[1])
        return Rarity::Epic;
    if (draw < line[2])
        return Rarity::Rare;
    return Rarity::Common;
}

// Legendary and Epic ignore both `second` and `commonPts`, and Rare ignores `commonPts`. Given the
// same arguments, the Legendary prize can still differ, because it depends on what the care system
// reports as locked.
GachaPrize PibboGachaModal::PrizeOf(Rarity tier, float second, int commonPts)
{
    switch (tier)
    {
    case Rarity::Legendary:
    {
        const PibboCareSystem* care = PibboCareSystem::Instance();
        // Without a care system the crown is the prize. An empty id from the care system leads to
        // the points jackpot with two candies instead of an accessory.
        const std::string wardrobe = care ? care->GetNextLockedLegendaryWardrobe() : "royal_crown";
        if (!wardrobe.empty())
            return LegendaryWardrobe(wardrobe);
        return {Rarity::Legendary,
                "JACKPOT +650 PIBBO PTS!",
                "Super Jackpot Legendary • +650 PTS • +180 XP • 2x Quantum Candy!",
                650,
                180,
                "quantum_candy",
                2,
                {},
                TrophySprite};
    }
    case Rarity::Epic:
        return {Rarity::Epic,
                "EPIC FOOD & PTS (+260)",
                "+260 PTS • +90 XP • 1x Golden Bento (Pibbo Food General)!",
                260,
                90,
                "golden_bento",
                1,
                {},
                ChestSprite};
    case Rarity::Rare:
        if (second < MatchaBobaShare)
            return {Rarity::Rare,
                    "RARE PIBBO FOOD (+110 PTS)",
                    "+110 PTS • +50 XP • 2x Matcha Boba (Pibbo Food General)!",
                    110,
                    50,
                    "matcha_boba",
                    2,
                    {},
                    CapsuleSprite};
        return {Rarity::Rare,
                "RARE BONUS (+110 PTS)",
                "+110 PTS • +50 XP • 1x Batam Sunset Pibbo (Pibbo Food General)!",
                110,
                50,
                "batam_sunset",
                1,
                {},
                CapsuleSprite};
    case Rarity::Common:
        if (second < BerryPackShare)
            return {Rarity::Common,
                    Format("PIBBO FOOD PACK (+{0} PTS)", commonPts),
                    Format("+{0} PTS • +30 XP • 2x Strawberry Pibbo (Pibbo Food General)!", commonPts),
                    commonPts,
                    30,
                    "berry_pibbo",
                    2,
                    {},
                    BubbleSprite};
        return {Rarity::Common,
                Format("MATCHA TREAT (+{0} PTS)", commonPts),
                Format("+{0} PTS • +30 XP • 1x Matcha Boba (Pibbo Food General)!", commonPts),
                commonPts,
                30,
                "matcha_boba",
                1,
                {},
                BubbleSprite};
    }
    // Reached only by a value outside the enum: a Common prize without title, points or item.
    return {};
}

GachaPrize PibboGachaModal::RollPrize()
{
    const PibboCareSystem* care = PibboCareSystem::Instance();
    // The tier is drawn first. Without a care system the win line applies.
    const Rarity tier = TierOf(Random::Value(), care && care->IsFeverActive());
    switch (tier)
    {
    case Rarity::Rare: return PrizeOf(tier, Random::Value(), 0);
    case Rarity::Common:
    {
        // Drawn in a statement of its own because C++ does not fix the order in which arguments
        // are evaluated; the points thus come before the second draw on any compiler. A Common
        // prize takes three draws, a Rare two, the others one. The + 1 lets 69 itself come up.
        const int pts = Random::Int(MinCommonPts, MaxCommonPts + 1);
        return PrizeOf(tier, Random::Value(), pts);
    }
    default: return PrizeOf(tier, 0, 0);
    }
}

void PibboGachaModal::Build()
{
    // The backdrop only swallows touches: the collect button is the one way out.
    _scrimImg = PibboModalCoordinator::AttachBackdropScrim(GetNode(), GameScrim, [] {});
    Node& card = AddCard("GachaCard", Ui::Centered(CardSize));
    _card = card;
    BuildStreakBadge(card);

    Ui::Label(card, "Header", "PIBBOGO GACHA!", Bold(HeadingStyle(50, NavyInk, Align::Center)),
              Ui::TopBand(62, 88, 40, 40));
    Ui::Label(card, "Cleared",
              Format(T("{0} Cleared! Score: {1} • Boosted Rare/Epic Odds!",
                       "{0} Selesai! Skor: {1} • Peluang Rare/Epic Naik!"),
                     _dropName, _miniGameScore),
              Bold(BodyStyle(36, SubtitleInk, Align::Center)), Ui::TopBand(92, 150, 40, 40));

    UiImage& stage = Panel(card, "Stage",
                           {.color = StageFill, .radius = 34, .outline = 3, .outlineColor = StageOutline, .hit = false},
                           Ui::Centered({820, 540}, {0, 76}));
    UiImage& machine =
        Ui::Image(stage, "Machine",
                  {.sprite = PibboAssets::LoadSprite("PibboGo/Phase2/Gacha_Machine", "PibboGo/Icon_Shop"),
                   .keepAspect = true,
                   .hit = false},
                  Ui::Centered({440, 440}, MachineRest));
    _machine = Ui::RectOf(machine);
    _capsule = Ui::Image(stage, "Capsule",
                         {.sprite = PibboAssets::LoadSprite(CapsuleSprite), .keepAspect = true, .hit = false},
                         Ui::Centered({280, 280}));
    // Hidden until the crank has ended; SpinSequence then shows it in place of the machine.
    _capsule->GetNode().SetActive(false);

    // Chooses the wording alone. RollPrize asks for the fever state itself when the button is
    // pressed.
    const bool fever = PibboCareSystem::Instance() && PibboCareSystem::Instance()->IsFeverActive();
    _status = Ui::Label(card, "Status",
                        fever ? T("FEVER Odds: Common 30% • Rare 35% • Epic 22% • LEGENDARY 13%!",
                                  "Peluang FEVER: Common 30% • Rare 35% • Epic 22% • LEGENDARY 13%!")
                              : T("Win Odds: Common 45% • Rare 32% • Epic 16% • LEGENDARY 7%",
                                  "Peluang Menang: Common 45% • Rare 32% • Epic 16% • LEGENDARY 7%"),
                        Bold(HeadingStyle(36, StatusInk, Align::Center)), Ui::Centered({860, 92}, {0, -244}));

    Button& spin = PlushButton(card, "Spin", T("SPIN GACHA MACHINE!", "PUTAR MESIN GACHA!"), CoralPop,
                               {.textColor = Color::White, .fontSize = 40, .bold = true, .radius = 30, .outline = 3.5f},
                               Ui::Centered({780, MinTouchSize}, {0, -372}));
    OnClick(spin, [this] { OnSpinClicked(); });
    _spinButton = spin;

    Ui::Label(card, "Hint",
              T("Prizes: PTS, General Pibbo Food & 3D Accessories!", "Hadiah: PTS, Pibbo Food & Aksesori 3D!"),
              Bold(BodyStyle(36, DuskInk, Align::Center)), Ui::BottomBand(96, 24, 40, 40));
    AnimateIn(GameScrim.A);
}

void PibboGachaModal::BuildStreakBadge(Node& card)
{
    const PibboCareSystem* care = PibboCareSystem::Instance();
    // No badge without a care system or with a streak of 0; a streak of 1 already shows one.
    if (!care || care->ComboStreak() <= 0)
        return;
    const int streak = care->ComboStreak();
    const bool fever = care->IsFeverActive();
    Pill(card, "StreakBadge",
         fever ? Format("FEVER MODE x{0}  •  LUCKY BOOST!", streak) : Format("COMBO STREAK x{0}", streak),
         fever ? CoralPop : SunnyGold, {.textColor = fever ? Color::White : NavyInk, .radius = 35, .outline = 3},
         Ui::Pinned(Anchor::Top, {0, -12}, {fever ? 540.0f : 420.0f, 70}));
}

void PibboGachaModal::OnSpinClicked()
{
    // Sets the flag and tests its old value in one step. Nothing clears it again, so a machine
    // spins once and IsSpinning stays true after the result is shown.
    if (std::exchange(_spinning, true))
        return;
    if (_spinButton)
    {
        _spinButton->SetInteractable(false);
        if (UiLabel* label = LabelOf(*_spinButton))
            label->SetText(T("SPINNING CAPSULE...", "MEMUTAR KAPSUL..."));
    }
    Start(SpinSequence());
}

Routine<> PibboGachaModal::SpinSequence()
{
    // Rolled before the animation, because the status text and the capsule's picture depend on the
    // tier. The prize lives in the coroutine's frame until it is granted.
    const GachaPrize prize = RollPrize();
    PibboSfx::PlayGachaCrank();
    _status->SetText(T("Crank... Turning the Gacha lever!", "Krrk... Tuas Gacha berputar!"));

    for (float t = 0; t < CrankSeconds;)
    {
        co_await NextFrame();
        // Tested after each wait, before any widget is touched. Leaving here or in the capsule
        // loop means that the prize is never granted.
        if (IsClosing())
            co_return;
        t += Time::UnscaledDelta();
        // Squash and stretch of up to 7%: the height shrinks by as much as the width grows. The
        // sideways shake runs faster, about 7.6 swings a second with a reach of 14.
        const float s = 0.07f * std::sin(26 * t);
        _machine->SetPosition({14 * std::sin(48 * t), MachineRest.y});
        _machine->SetScale(Vec2{1 + s, 1 - s});
    }
    // The loop stops at an arbitrary point of the shake, so the rest pose is restored by hand.
    _machine->SetPosition(MachineRest);
    _machine->SetScale(1);
    _machine->GetNode().SetActive(false);
    PibboSfx::PlayGachaRoll();
    const bool golden = prize.Tier == Rarity::Epic || prize.Tier == Rarity::Legendary;
    _status->SetText(golden
                         ? T("WHOA!! Golden light shines from the capsule!!", "WHOA!! Cahaya Emas muncul dari kapsul!!")
                         : T("Capsule dropped... get ready to open!", "Kapsul jatuh... bersiap membuka!"));
    // If the tier's picture cannot be loaded, the one set in Build stays.
    if (SpritePtr sprite = PibboAssets::LoadSprite(CapsuleOf(prize.Tier)))
        _capsule->SetSprite(sprite);
    _capsule->GetNode().SetActive(true);
    UiRect& capsule = Ui::RectOf(*_capsule);

    for (float t = 0; t < CapsuleSeconds;)
    {
        // Sets the size before the first wait, so that the capsule does not appear at full scale
        // for a frame.
        capsule.SetScale(0.45f + 0.73f * Clamp01(t / CapsuleSeconds));
        co_await NextFrame();
        if (IsClosing())
            co_return;
        t += Time::UnscaledDelta();
        const float a = Clamp01(t / CapsuleSeconds);
        // Swing and speed both grow with a: halfway, at 0.425 s, the swing is 20, the rate 36 and
        // the scale 0.815. The scale ends at 1.18.
        capsule.SetRotation((12 + 16 * a) * std::sin(t * (22 + 28 * a)));
        capsule.SetScale(0.45f + 0.73f * a);
    }

    std::string evolution;
    // No wait lies between the last closing test and this call, so the grant and the result card
    // come in the same frame. Without a care system the card is still shown, but nothing is
    // granted.
    if (PibboCareSystem* care = PibboCareSystem::Instance())
        evolution =
            care->GrantGachaReward(prize.BonusPts, prize.BonusXp, prize.ItemId, prize.ItemQty, prize.WardrobeId, true);
    // A non-empty evolution text earns the fanfare even for a Common or Rare prize.
    if ((prize.Tier == Rarity::Common || prize.Tier == Rarity::Rare) && evolution.empty())
        PibboSfx::PlayCoin();
    else
        PibboSfx::PlayLegendaryFanfare();
    ShowBroadcastWinCard(prize, evolution);
}

void PibboGachaModal::ShowBroadcastWinCard(GachaPrize prize, const std::string& evolution)
{
    if (!_card)
        return;
    // Keeps a single result card if this is called again.
    if (_resultCard)
        _resultCard->Destroy();
    const TierLook look = LookOf(prize.Tier);
    Node& result = Panel(*_card, "ResultCard", {.color = look.Card, .radius = 44, .outline = 4.5f}).GetNode();
    _resultCard = result;

    Pill(result, "TierPill", look.PillText, look.Pill, {.fontSize = 40, .radius = 34, .outline = 3.5f},
         Ui::At(Anchor::Top, {0, -78}, {540, 80}));
    UiImage& icon = Ui::Image(result, "PrizeIcon",
                              {.sprite = PibboAssets::LoadSprite(prize.SpriteResource, "PibboGo/Icon_Coin"),
                               .keepAspect = true,
                               .hit = false},
                              Ui::Centered({360, 360}, {0, 250}));
    if (SpritePtr portrait = ResultPortrait())
        Ui::Icon(result, "Portrait", portrait, Ui::Centered({132, 132}, {270, 140}));

    Ui::Label(result, "PrizeTitle", prize.Title, Bold(HeadingStyle(44, NavyInk, Align::Center)),
              Ui::Centered({860, 110}, {0, 8}));
    // The evolution text, when there is one, goes on a line of its own below the subtitle.
    Ui::Label(result, "PrizeSubtitle", evolution.empty() ? prize.Subtitle : prize.Subtitle + "\n" + evolution,
              Bold(BodyStyle(36, SteelInk, Align::Center)), Ui::Centered({860, 190}, {0, -150}));
    // Read after the grant, so the stamp shows the combo and balance as they stand with the prize
    // counted.
    const PibboCareSystem* care = PibboCareSystem::Instance();
    Ui::Label(result, "Stamp",
              care ? Format(T("PibboGo • Combo x{0} • Balance: {1:N0} PTS", "PibboGo • Combo x{0} • Saldo: {1:N0} PTS"),
                            care->ComboStreak(), care->Points())
                   : std::string("PibboGo"),
              Bold(BodyStyle(36, StampInk, Align::Center)), Ui::Centered({860, 64}, {0, -284}));
    Button& collect = PlushButton(result, "Collect", T("COLLECT REWARD & CONTINUE", "SIMPAN HADIAH & LANJUT"),
                                  MintAccent, {.fontSize = 38, .bold = true, .radius = 30, .outline = 3.5f},
                                  Ui::Centered({780, MinTouchSize}, {0, -396}));
    OnClick(collect, [this] { Finish(); });
    Start(PopIcon(Ui::RectOf(icon)));
}

// The icon is passed as a Ref by value: a coroutine copies its parameters into its frame, and the
// Ref can be tested after each wait in case the card is gone.
Routine<> PibboGachaModal::PopIcon(Ref<UiRect> icon)
{
    for (float t = 0;;)
    {
        const float p = Clamp01(t / PopSeconds);
        if (!icon)
            co_return;
        // The sine term pushes the growth ahead in the middle: p = 0 gives 0.3, p = 0.5 gives 0.65
        // * 1.25 = 0.81 and the end is set to exactly 1.
        icon->SetScale(p >= 1 ? 1 : (0.3f + 0.7f * p) * (1 + 0.25f * std::sin(Pi * p)));
        if (p >= 1)
            co_return;
        co_await NextFrame();
        t += Time::UnscaledDelta();
    }
}

void PibboGachaModal::Finish()
{
    PibboSfx::PlayCoin();
    Close();
}

void PibboGachaModal::OnClosing()
{
    // The member is emptied before the call, so OnModalDestroyed finds nothing left to run. The
    // local copy also keeps the function alive while it runs, whatever it does to this modal.
    if (std::function<void()> onClosed = std::exchange(_onClosed, {}))
        onClosed();
}

void PibboGachaModal::OnModalDestroyed()
{
    // Covers a machine destroyed without closing first, so that the drop's sequence still goes on.
    // While the world shuts down the callback is skipped, as it could reach for objects that are
    // already gone.
    if (!World::Current().IsShuttingDown())
        if (std::function<void()> onClosed = std::exchange(_onClosed, {}))
            onClosed();
}
} // namespace ZuviQuest::UI
