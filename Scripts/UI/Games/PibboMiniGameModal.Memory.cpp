/*
 * Deals six face pairs into a grid of three columns and four rows, then resolves taps two at a
 * time. A first pick is remembered in _firstPick; the second either marks both cards matched or
 * locks input while MismatchRoutine turns them back. Matching the last pair adds a time bonus and
 * finishes the run as a win, while an earlier end is left to the modal's timer.
 */
#include "Scripts/UI/Games/PibboMiniGameModal.h"
#include "Engine/Core/Format.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr int Pairs = 6;
constexpr int Columns = 3;
constexpr int PointsPerPair = 20;
constexpr float BonusPerSecondLeft = 2;
constexpr float MismatchSeconds = 0.55f;
constexpr float CardGap = 24;
constexpr float FaceInset = 14;

constexpr std::array FacePaths{"PibboGo/Avatars/Avatar_PIBBO",  "PibboGo/Avatars/Avatar_BIBO",
                               "PibboGo/Avatars/Avatar_SPROUT", "PibboGo/Avatars/Avatar_LUMI",
                               "PibboGo/Avatars/Avatar_BLAZE",  "PibboGo/Avatars/Avatar_BERRY"};

void ShowFace(UiImage& image, const SpritePtr& sprite)
{
    image.SetSprite(sprite);
    image.SetColor(sprite ? Color::White : Color::Clear);
}
} // namespace

int PibboMiniGameModal::MemoryTimeBonus(float secondsLeft)
{
    // Rounds to the nearest point: 10.3 seconds left give 20.6, so 21. Negative time counts as
    // zero.
    return static_cast<int>(std::nearbyint(BonusPerSecondLeft * std::max(secondsLeft, 0.0f)));
}

void PibboMiniGameModal::SetupMemoryMatch()
{
    _cardBack = PibboAssets::LoadSprite("PibboGo/Phase2/Game_CardBack");
    for (const char* path : FacePaths)
        _faces.push_back(PibboAssets::LoadSprite(path));

    std::vector<int> deal;
    for (int pair = 0; pair < Pairs; ++pair)
        deal.insert(deal.end(), {pair, pair});
    // Forward shuffle: each slot swaps with itself or a later one, so settled slots are never
    // touched again.
    for (std::size_t i = 0; i < deal.size(); ++i)
        std::swap(deal[i], deal[std::size_t(Random::Int(int(i), int(deal.size())))]);

    // The 48 and the 72 below are the two column gaps and three row gaps of 24. A 900-wide arena
    // gives (844 - 48) / 3, about 265 per card.
    const float w = Clamp((std::max(_arenaSize.x - 56, 780.0f) - 48) / 3, MinTouchSize, 285.0f);
    const float h = Clamp((std::max(_arenaSize.y - 64, 820.0f) - 72) / 4, MinTouchSize, 260.0f);
    const float sx = w + CardGap;
    const float sy = h + CardGap;
    Node& arena = _arena->GetNode();
    for (int i = 0; i < int(deal.size()); ++i)
    {
        const float column = float(i % Columns);
        const float row = float(i / Columns);
        // Column offsets run from -sx to sx and row offsets from 1.5 sy down to -1.5 sy, which
        // centres the grid.
        Button& card = PlushButton(arena, Format("Card{0}", i), {}, CreamCard, {.radius = 26, .outline = 3, .lip = -4},
                                   Ui::Centered({w, h}, {column * sx - sx, 1.5f * sy - row * sy}));
        UiImage& face =
            Ui::Image(card, "Face", {.sprite = _cardBack, .keepAspect = true, .hit = false}, Ui::Fill(FaceInset));
        ShowFace(face, _cardBack);
        OnClick(card, [this, i] { OnMemoryCardClicked(i); });
        _cards.push_back({deal[std::size_t(i)], card, face});
    }
    SetFeedback(T("Match all 6 Pibbo face pairs!", "Cocokkan semua 6 pasangan wajah Pibbo!"), NavyInk);
}

void PibboMiniGameModal::OnMemoryCardClicked(int cell)
{
    if (_ended || _lockPicks || cell < 0 || std::size_t(cell) >= _cards.size())
        return;
    CardCell& card = _cards[std::size_t(cell)];
    if (card.Revealed || card.Matched)
        return;
    // Set before pairing, so tapping the same card again is rejected above and it can't match
    // itself.
    card.Revealed = true;
    if (card.FaceImg)
        ShowFace(*card.FaceImg, _faces[std::size_t(card.PairId)]);
    PibboSfx::PlayCardFlip();

    if (_firstPick < 0)
    {
        _firstPick = cell;
        return;
    }
    CardCell& first = _cards[std::size_t(_firstPick)];
    // Cleared before the outcome is known, so either branch leaves the next tap as a first pick.
    const int firstIndex = std::exchange(_firstPick, -1);
    if (first.PairId != card.PairId)
    {
        // Blocks further taps until MismatchRoutine has hidden both cards again.
        _lockPicks = true;
        PibboSfx::PlayCatchBad();
        Start(MismatchRoutine(firstIndex, cell));
        return;
    }
    for (CardCell* matched : {&first, &card})
    {
        matched->Matched = true;
        if (matched->Btn)
            matched->Btn->GetNode().Get<UiImage>()->SetColor(SeafoamFill);
    }
    ++_matchedPairs;
    SetScore(_score + PointsPerPair);
    SetFeedback(Format(T("MATCH! ({0}/6 pairs)", "COCOK! ({0}/6 pasangan)"), _matchedPairs), MintInk);
    PibboSfx::PlayCorrect();
    if (_matchedPairs >= Pairs)
    {
        // The bonus has to be added before finishing, because the reward is worked out from
        // _score: 120 points with 10 seconds left become 140.
        SetScore(_score + MemoryTimeBonus(_timeLeft));
        FinishMiniGame(true);
    }
}

Routine<> PibboMiniGameModal::MismatchRoutine(int first, int second)
{
    co_await RealSeconds(MismatchSeconds);
    for (const int index : {first, second})
    {
        CardCell& card = _cards[std::size_t(index)];
        if (card.Matched)
            continue;
        card.Revealed = false;
        if (card.FaceImg)
            ShowFace(*card.FaceImg, _cardBack);
    }
    // Released last, once both cards are face down and can be picked again.
    _lockPicks = false;
}
} // namespace ZuviQuest::UI
