#pragma once

#include "Engine/Ui/Pointer.h"
#include "Scripts/UI/Toolkit/Modal.h"
#include "Scripts/UI/Toolkit/Widgets.h"

namespace Engine
{
class Button;
class UiImage;
class UiLabel;
class UiRect;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The timed challenge that a tapped mystery drop opens: quick math, the catch arcade or the memory match, on unscaled
/// time. The result goes into the care economy once; a win hands over to the gacha machine 0.65 s later, a loss shows
/// the try-again card. Every way out runs the finish callback exactly once, unless the gacha has taken it over.
class PibboMiniGameModal final : public Modal<PibboMiniGameModal>
{
public:
    enum class GameKind
    {
        QuickMath,
        CatchPibbo,
        MemoryMatch
    };

    struct Reward
    {
        int Pts = 0;
        int Xp = 0;
    };

    static constexpr ModalInfo Info{.id = "pibbo_minigame", .rootName = "PibboMiniGameRoot", .sortingOrder = 176};

    /// Waits until no other modal or HUD sheet is open. `dropName` empty reads "Mystery Drop".
    static void Show(GameKind kind, const std::string& dropName, std::function<void()> onAllFinished);

    /// Ends the run once; later calls do nothing.
    void FinishMiniGame(bool won);

    // The rules, for the games and their tests.

    /// Seconds of play.
    static float TimeLimit(GameKind kind);
    /// By the score, or for the memory match by the matched pairs.
    static bool IsWin(GameKind kind, int score, int matchedPairs);
    /// PTS and XP of a win with that score.
    static Reward WinReward(int score);
    /// The question's answer followed by three different decoys, none below 1, in drawn order.
    static std::vector<int> AnswerOptions(int answer);
    /// How far the basket may go either way from the arena's centre.
    static float BasketLimit(float arenaWidth);
    /// The points for the time left when the sixth pair is matched.
    static int MemoryTimeBonus(float secondsLeft);

    GameKind Kind() const { return _kind; }
    int Score() const { return _score; }
    bool HasEnded() const { return _ended; }

private:
    struct FallingItem
    {
        Ref<UiRect> Rt;
        float Speed = 0;
        bool IsBad = false;
        int Value = 0;
        float Angle = 0; ///< Degrees, counter-clockwise.
    };

    struct CardCell
    {
        int PairId = 0;
        Ref<Button> Btn;
        Ref<UiImage> FaceImg;
        bool Revealed = false;
        bool Matched = false;
    };

    void OnUpdate() override;
    void OnClosing() override;
    void OnModalDestroyed() override;

    void Build();
    void BuildHeader(Node& card);
    void UpdateTimer();
    void SetScore(int score);
    void SetFeedback(const std::string& text, Color color);
    /// Runs the finish callback if this still holds it.
    void DeliverFinish();
    Routine<> TransitionToGachaRoutine();
    void ShowTryAgainOverlay();
    LabelledButton GameButton(Ui::NodeArg parent, std::string name, std::string label, Color fill, float fontSize,
                              const Ui::Slot& slot);

    // Quick math
    void SetupQuickMath();
    void NextMathRound();
    void OnMathOptionPicked(int index);

    // Catch arcade
    void SetupCatchPibbo();
    void UpdateCatchPibbo(float dt);
    void SpawnFallingItem();
    void SetBasketTarget(float x);
    float CatchCeiling() const;

    // Memory match
    void SetupMemoryMatch();
    void OnMemoryCardClicked(int cell);
    Routine<> MismatchRoutine(int first, int second);

    friend class CatchSwipePad;

    GameKind _kind = GameKind::QuickMath;
    std::string _dropName;
    std::function<void()> _onAllFinished;
    float _timeLeft = 0;
    float _totalTime = 0;
    int _score = 0;
    bool _ended = false;

    Ref<Node> _card;
    Ref<UiRect> _arena;
    Ref<UiLabel> _timeLabel;
    Ref<UiLabel> _scoreLabel;
    Ref<UiLabel> _feedbackLabel;
    Ref<UiImage> _timerFill;
    Vec2 _arenaSize{};

    int _mathRound = 0;
    int _mathCorrectAnswer = 0;
    Ref<UiLabel> _mathQuestion;
    std::vector<Ref<UiLabel>> _mathLabels;

    Ref<UiRect> _basket;
    float _basketX = 0;
    float _basketAngle = 0;
    float _spawnCooldown = 0;
    std::vector<FallingItem> _falling;
    std::vector<SpritePtr> _goodSprites;
    SpritePtr _cloudSprite;

    std::vector<CardCell> _cards;
    int _firstPick = -1;
    bool _lockPicks = false;
    int _matchedPairs = 0;
    SpritePtr _cardBack;
    std::vector<SpritePtr> _faces;
};

/// The transparent surface over the catch arena that steers the basket by pressing and sliding.
class CatchSwipePad final : public Component, public PressHandler, public DragHandler
{
public:
    explicit CatchSwipePad(Ref<PibboMiniGameModal> game) : _game(std::move(game)) {}

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    Ref<PibboMiniGameModal> _game;
};
} // namespace ZuviQuest::UI
