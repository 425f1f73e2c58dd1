/*
 * Carries a challenge from opening to hand-off. Show waits its turn, stores the run's data and
 * calls Build, which lays out the card and starts the chosen game; OnUpdate then drives the clock
 * and the catch game, while the other two advance on taps. Timeout and the games' own endings meet
 * in FinishMiniGame, which records the result and leads either to the gacha or to the try-again
 * card. The finish callback has one owner at a time: it is moved out of _onAllFinished before it
 * is run or passed on.
 */
#include "Scripts/UI/Games/PibboMiniGameModal.h"

#include "Engine/Core/Format.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Network/PibboLandOnlineSync.h"
#include "Scripts/UI/Games/PibboGachaModal.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color HandOffInk{0.06f, 0.58f, 0.44f, 1};

constexpr float HeaderBand = 288;
constexpr float CardInset = 24;
constexpr float ArenaBottom = 108;
// Slightly more than HeaderBand, so the arena starts just below the header.
constexpr float ArenaTop = 292;
constexpr float TimerTrackHeight = 30;
constexpr float LowTimeShare = 0.25f;
constexpr float HandOffSeconds = 0.65f;

// The quick-math game has its own constant for this score, and WinTargetText spells the targets
// out as text; a change has to be made in each place.
constexpr int QuickMathWinScore = 50;
constexpr int CatchWinScore = 60;
constexpr int MemoryWinPairs = 5;
constexpr int MinRewardPts = 10;
constexpr int MaxRewardPts = 40;
constexpr int MinRewardXp = 15;
constexpr int MaxRewardXp = 50;

constexpr auto FallbackPortrait = "PibboGo/Avatars/Avatar_PIBBO";

std::string KindTitle(PibboMiniGameModal::GameKind kind)
{
    using enum PibboMiniGameModal::GameKind;
    switch (kind)
    {
    case QuickMath: return T("PIBBO QUICK MATH!", "HITUNG CEPAT PIBBO!");
    case CatchPibbo: return T("CATCH PIBBO ARCADE!", "TANGKAP PIBBO ARCADE!");
    case MemoryMatch: return T("PIBBO MEMORY MATCH!", "COCOKKAN KARTU PIBBO!");
    }
    return {};
}

std::string WinTargetText(PibboMiniGameModal::GameKind kind)
{
    using enum PibboMiniGameModal::GameKind;
    switch (kind)
    {
    case QuickMath: return T("Win Target: 50 Score", "Target Menang: 50 Skor");
    case CatchPibbo: return T("Win Target: 60 Score", "Target Menang: 60 Skor");
    case MemoryMatch: return T("Win Target: 5 Card Pairs", "Target Menang: 5 Pasang Kartu");
    }
    return {};
}

SpritePtr PlayerPortrait()
{
    const PibboThemeSystem* theme = PibboThemeSystem::Instance();
    // The themed avatar is preferred; the fallback covers both a missing theme system and a theme
    // without a sprite.
    SpritePtr portrait = theme ? theme->GetCurrentCharacterAvatarSprite() : nullptr;
    return portrait ? portrait : PibboAssets::LoadSprite(FallbackPortrait);
}
} // namespace

void PibboMiniGameModal::Show(GameKind kind, const std::string& dropName, std::function<void()> onAllFinished)
{
    if (PibboModalCoordinator::IsAnyModalOpen())
    {
        // The lambda keeps copies of the arguments and calls Show again, which repeats the check
        // in case another modal has opened by then.
        PibboModalCoordinator::EnqueueWhenIdle(
            [kind, dropName, onAllFinished] { Show(kind, dropName, onAllFinished); });
        return;
    }
    PibboMiniGameModal* game = Open();
    if (!game)
    {
        // No canvas to play on: the drop's sequence must still end.
        if (onAllFinished)
            onAllFinished();
        return;
    }
    // These fields must be set before Build, which picks the time limit, title and game from
    // _kind.
    game->_kind = kind;
    game->_dropName = dropName.empty() ? "Mystery Drop" : dropName;
    game->_onAllFinished = std::move(onAllFinished);
    game->Build();
}

float PibboMiniGameModal::TimeLimit(GameKind kind)
{
    switch (kind)
    {
    case GameKind::QuickMath: return 20;
    case GameKind::CatchPibbo: return 16;
    case GameKind::MemoryMatch: return 28;
    }
    return 20;
}

bool PibboMiniGameModal::IsWin(GameKind kind, int score, int matchedPairs)
{
    switch (kind)
    {
    // Applied when time runs out. Quick math and the memory match can also finish earlier and then
    // pass their own verdict.
    case GameKind::QuickMath: return score >= QuickMathWinScore;
    case GameKind::CatchPibbo: return score >= CatchWinScore;
    case GameKind::MemoryMatch: return matchedPairs >= MemoryWinPairs;
    }
    return false;
}

PibboMiniGameModal::Reward PibboMiniGameModal::WinReward(int score)
{
    // Whole-number division, then clamped: a score of 60 gives 12 PTS and 15 XP, while 50 gives 10
    // PTS and 12 XP raised to 15. Both caps are reached at 200.
    return {Clamp(score / 5, MinRewardPts, MaxRewardPts), Clamp(score / 4, MinRewardXp, MaxRewardXp)};
}

void PibboMiniGameModal::Build()
{
    _totalTime = _timeLeft = TimeLimit(_kind);
    // The backdrop only swallows touches; the game ends through its own buttons.
    _scrimImg = PibboModalCoordinator::AttachBackdropScrim(GetNode(), GameScrim, [] {});
    Node& card = AddCard("MiniGameCard", Ui::Span({0.02f, 0.04f}, {0.98f, 0.96f}));
    _card = card;
    BuildHeader(card);

    UiImage& arena = Panel(
        card, "Arena", {.color = SoftSkyCard, .radius = 34, .outline = 3, .outlineColor = ArenaOutline, .clip = true},
        Ui::Fill({CardInset, CardInset, ArenaTop, ArenaBottom}));
    _arena = Ui::RectOf(arena);
    // The games size themselves from the arena, so its rectangle must be final first.
    Ui::RectOf(GetNode()).LayoutNow();
    // Measured once; the games keep using this size for their limits and layout.
    _arenaSize = _arena->Size();

    // Created before the game's setup, because the catch and memory games replace this text there.
    // Quick math leaves it until the first answer.
    _feedbackLabel =
        Ui::Label(card, "Feedback",
                  T("Win the challenge to spin the GACHA MACHINE!", "Menangkan tantangan untuk putar MESIN GACHA!"),
                  Bold(BodyStyle(36, HarborInk, Align::Center)), Ui::Span({0, 0}, {1, 0}, {28, 14}, {-28, 98}));

    switch (_kind)
    {
    case GameKind::QuickMath: SetupQuickMath(); break;
    case GameKind::CatchPibbo: SetupCatchPibbo(); break;
    case GameKind::MemoryMatch: SetupMemoryMatch(); break;
    }
    UpdateTimer();
    AnimateIn(GameScrim.A);
}

void PibboMiniGameModal::BuildHeader(Node& card)
{
    Node& header = Ui::Box(card, "Header", Ui::TopBand(HeaderBand));
    // Leaving this way runs the finish callback through OnClosing but doesn't pass through
    // FinishMiniGame, so a run closed early records no result.
    CloseButton(header, "CloseX", [this] { Close(); });
    Ui::Label(header, "Title", KindTitle(_kind), Bold(Ellipsis(HeadingStyle(42, NavyInk, Align::Left))),
              Ui::TopBand(MinTouchSize, CardInset, 40, 2 * CardInset + MinTouchSize));

    UiImage& track = Panel(header, "TimerTrack", {.color = SoftRowBg, .radius = 15, .hit = false},
                           Ui::TopBand(TimerTrackHeight, 186, CardInset + 12, CardInset + 12));
    _timerFill = Panel(track, "TimerFill", {.color = MintAccent, .radius = 15, .hit = false});

    _timeLabel = Ui::Label(header, "Time", {}, Bold(HeadingStyle(38, NavyInk, Align::Left)),
                           Ui::Span({0, 0}, {0.5f, 0}, {40, 0}, {0, 64}));
    _scoreLabel =
        Ui::Label(header, "Score", Format(T("Score: {0}", "Skor: {0}"), 0),
                  Bold(HeadingStyle(38, JadeInk, Align::Right)), Ui::Span({0.5f, 0}, {1, 0}, {0, 0}, {-40, 64}));
}

void PibboMiniGameModal::OnUpdate()
{
    // Once the run has ended the clock stands still, so the time shown stays put behind the
    // result.
    if (_ended || IsClosing())
        return;
    const float dt = Time::UnscaledDelta();
    _timeLeft -= dt;
    UpdateTimer();
    // The catch game moves before the time check, so an item caught on the last frame still
    // counts.
    if (_kind == GameKind::CatchPibbo)
        UpdateCatchPibbo(dt);
    if (!_ended && _timeLeft <= 0)
        FinishMiniGame(IsWin(_kind, _score, _matchedPairs));
}

void PibboMiniGameModal::UpdateTimer()
{
    // Clamped because the last frame can take the time below zero. In a 20-second game the bar
    // changes colour once less than 5 seconds remain.
    const float share = Clamp01(_timeLeft / std::max(_totalTime, 1.0f));
    if (_timerFill)
    {
        Ui::RectOf(*_timerFill).SetAnchors({0, 0}, {share, 1});
        _timerFill->SetColor(share < LowTimeShare ? CoralPop : MintAccent);
    }
    if (_timeLabel)
        _timeLabel->SetText(
            Format(T("Time: {0}s", "Waktu: {0}d"), std::max(0, static_cast<int>(std::ceil(_timeLeft)))));
}

void PibboMiniGameModal::SetScore(int score)
{
    _score = score;
    if (_scoreLabel)
        _scoreLabel->SetText(Format(T("Score: {0}", "Skor: {0}"), _score));
}

void PibboMiniGameModal::SetFeedback(const std::string& text, Color color)
{
    if (!_feedbackLabel)
        return;
    _feedbackLabel->SetText(text);
    _feedbackLabel->SetColor(color);
}

void PibboMiniGameModal::FinishMiniGame(bool won)
{
    // Sets the flag and tests its old value in one step, so a second ending can't record or reward
    // again.
    if (std::exchange(_ended, true))
        return;
    // Wins and losses are both recorded; only a win goes on to the reward below.
    if (PibboCareSystem* care = PibboCareSystem::Instance())
        care->RecordMiniGameResult(won);
    if (!won)
    {
        PibboSfx::PlayCatchBad();
        ShowTryAgainOverlay();
        return;
    }
    // Uses the final score, so a game has to add its bonuses before finishing.
    const Reward reward = WinReward(_score);
    if (PibboCareSystem* care = PibboCareSystem::Instance())
        care->AwardDirectReward(reward.Pts, reward.Xp, {}, 0);
    if (PibboLandOnlineSync* land = PibboLandOnlineSync::Instance())
        land->PostEconomyAction("minigame_complete", "apk_minigame", reward.Pts, reward.Xp);
    PibboSfx::PlayLevelUp();
    // The reward is already granted here, so closing during the following wait forfeits only the
    // gacha.
    Start(TransitionToGachaRoutine());
}

Routine<> PibboMiniGameModal::TransitionToGachaRoutine()
{
    SetFeedback(
        Format(T("AWESOME! Score {0} — Opening GACHA MACHINE!", "HEBAT! Skor {0} — Membuka MESIN GACHA!"), _score),
        HandOffInk);
    co_await RealSeconds(HandOffSeconds);
    // A close during the wait has already ended the drop's sequence.
    if (IsClosing())
        co_return;
    // Taken out before Close, which would otherwise run it through OnClosing while the gacha is
    // still to come. The name and score are copied too, so nothing after Close depends on this
    // modal.
    std::function<void()> onFinished = std::exchange(_onAllFinished, {});
    const std::string dropName = _dropName;
    const int score = _score;
    Close();
    PibboGachaModal::Show(dropName, score, std::move(onFinished));
}

void PibboMiniGameModal::ShowTryAgainOverlay()
{
    if (!_card)
        return;
    // Covers the card after a loss. The run's callback stays in place until the player closes the
    // modal.
    UiImage& overlay = Panel(*_card, "TryAgainCard", {.color = CreamCard, .radius = 44, .outline = 4.5f});
    Node& node = overlay.GetNode();
    Pill(node, "NotQuite", T("NOT QUITE!", "BELUM BERHASIL"), CoralPop,
         {.textColor = Color::White, .fontSize = 40, .radius = 34, .outline = 3.5f},
         Ui::At(Anchor::Center, {0, 560}, {540, 84}));
    if (SpritePtr portrait = PlayerPortrait())
        Ui::Icon(node, "Portrait", portrait, Ui::Centered({230, 230}, {0, 370}));
    Ui::Label(node, "Title", T("TRY AGAIN\nNEXT TIME!", "COBA LAGI\nLAIN KALI!"),
              Bold(HeadingStyle(64, NavyInk, Align::Center)), Ui::Centered({860, 180}, {0, 150}));
    Ui::Label(node, "Summary",
              Format(T("Final Score: {0}  •  {1}\nNo reward this time — win the next challenge to unlock Gacha & "
                       "Pibbo Food!",
                       "Skor Akhir: {0}  •  {1}\nBelum ada hadiah kali ini — ayo menang di tantangan berikutnya untuk "
                       "buka Mesin Gacha & Pibbo Food!"),
                     _score, WinTargetText(_kind)),
              Bold(BodyStyle(36, SlateInk, Align::Center)), Ui::Centered({860, 300}, {0, -130}));
    Button& later = GameButton(node, "TryAgainLater", T("TRY AGAIN LATER", "COBA LAGI NANTI"), MintAccent, 40,
                               Ui::Centered({760, MinTouchSize}, {0, -424}));
    // Closing runs the finish callback, so the sequence continues without a gacha.
    OnClick(later, [this] { Close(); });
}

LabelledButton PibboMiniGameModal::GameButton(Ui::NodeArg parent, std::string name, std::string label, Color fill,
                                              float fontSize, const Ui::Slot& slot)
{
    // Raises smaller font sizes to MinFontSize, whatever the caller asks for.
    return PlushButton(parent, std::move(name), std::move(label), fill,
                       {.fontSize = std::max(fontSize, MinFontSize), .bold = true, .radius = 26, .outline = 3.5f},
                       slot);
}

void PibboMiniGameModal::DeliverFinish()
{
    // Emptied before the call, so a callback that leads back here finds nothing to run, and
    // closing followed by destruction delivers it once.
    if (std::function<void()> onFinished = std::exchange(_onAllFinished, {}))
        onFinished();
}

void PibboMiniGameModal::OnClosing()
{
    DeliverFinish();
}

// After an ordinary close the callback is already gone and this does nothing. During world
// shutdown it is skipped, so no follow-up starts in a world being torn down.
void PibboMiniGameModal::OnModalDestroyed()
{
    // Replaced by another run, or removed with the canvas: the drop's sequence still ends.
    if (!World::Current().IsShuttingDown())
        DeliverFinish();
}
} // namespace ZuviQuest::UI
