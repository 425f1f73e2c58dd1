/*
 * Runs the falling-item round: the basket eases toward a target x, items spawn on a cooldown, and
 * those that meet the basket change the score. SetupCatchPibbo has to run first, because the
 * per-frame update and the spawner read the sprites, basket and cooldown it prepares. Polled
 * pointer input and CatchSwipePad events both go through SetBasketTarget and only move the target;
 * the basket itself moves in UpdateCatchPibbo. Positions are relative to the arena's centre with y
 * upward, and the round ends through the modal's timer rather than here.
 */
#include "Scripts/UI/Games/PibboMiniGameModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Input/Input.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float MinHalfHeight = 520;
constexpr float MinHalfWidth = 380;
constexpr float BasketMargin = 110;
constexpr float SpawnMargin = 95;
constexpr float MinLimit = 280;
constexpr float BasketLift = 178;
constexpr Vec2 BasketSize{216, 178};
constexpr float PointerBelow = 90;
constexpr float PointerAbove = 40;

constexpr float BasketFollowRate = 22;
// Degrees of tilt per unit per second, so the basket leans against its motion: 500 units/s gives
// -6 degrees, and the 15-degree cap is reached at 1250 units/s.
constexpr float TiltPerSpeed = -0.012f;
constexpr float MaxTiltDegrees = 15;
constexpr float TiltFollowRate = 16;

constexpr float FirstSpawnSeconds = 0.25f;
constexpr float MinSpawnSeconds = 0.38f;
constexpr float MaxSpawnSeconds = 0.62f;
constexpr float CloudChance = 0.24f;
constexpr float SpawnAbove = 55;
constexpr float CloudSize = 134;
constexpr float GoodSize = 122;
constexpr float MinFallSpeed = 520;
constexpr float MaxFallSpeed = 760;
constexpr float GoodSpinDegreesPerSecond = 55;
constexpr float CloudSpinDegreesPerSecond = -45;
constexpr float CatchHeight = 92;
constexpr float CatchWidth = 126;
constexpr float LostBelow = 80;
constexpr int CloudPenalty = 15;
constexpr int CoinValue = 25;
constexpr int CreatureValue = 15;
// Position of the coin in GoodSpritePaths; reordering that array without changing this gives the
// coin's value to another sprite.
constexpr std::size_t CoinIndex = 3;
constexpr Color HintFill{1, 0.985f, 0.95f, 0.9f};
constexpr Color HintOutline{0.68f, 0.84f, 0.92f, 1};

constexpr std::array GoodSpritePaths{"PibboGo/Avatars/Avatar_PIBBO", "PibboGo/Avatars/Avatar_BIBO",
                                     "PibboGo/Avatars/Avatar_BERRY", "PibboGo/Icon_Coin"};

// The narrowest result is 380 - 95 = 285. Items may spawn slightly beyond the basket's reach, but
// well within CatchWidth: in a 1000-wide arena they reach 405 and the basket 390.
float SpawnLimit(float arenaWidth)
{
    return std::max(std::max(arenaWidth / 2, MinHalfWidth) - SpawnMargin, MinLimit);
}
} // namespace

float PibboMiniGameModal::BasketLimit(float arenaWidth)
{
    // A 1000-wide arena gives 500 - 110 = 390. Below a half width of 390 the floor of 280 takes
    // over, since 380 - 110 would leave only 270.
    return std::max(std::max(arenaWidth / 2, MinHalfWidth) - BasketMargin, MinLimit);
}

// Half the arena's height, at least 520. Its negative is used as the bottom edge, so basket, spawn
// height and loss line all shift together.
float PibboMiniGameModal::CatchCeiling() const
{
    return std::max(_arenaSize.y / 2, MinHalfHeight);
}

void PibboMiniGameModal::SetBasketTarget(float x)
{
    // Clamping here means no input path can send the basket past its limit.
    const float limit = BasketLimit(_arenaSize.x);
    _basketX = Clamp(x, -limit, limit);
}

void PibboMiniGameModal::SetupCatchPibbo()
{
    Node& arena = _arena->GetNode();
    // Failed loads still take a slot, which keeps the indexes aligned with CoinIndex.
    for (const char* path : GoodSpritePaths)
        _goodSprites.push_back(PibboAssets::LoadSprite(path));
    _cloudSprite = PibboAssets::LoadSprite("PibboGo/Phase2/Game_StormCloud");

    const float c = CatchCeiling();
    UiImage& basket = Ui::Image(arena, "Basket",
                                {.sprite = PibboAssets::LoadSprite("PibboGo/Phase2/Game_Basket", "PibboGo/Icon_Bag"),
                                 .keepAspect = true,
                                 .hit = false},
                                Ui::Centered(BasketSize, {0, BasketLift - c}));
    _basket = Ui::RectOf(basket);

    UiImage& pad = Ui::Image(arena, "SwipePad", {.color = Color::Clear});
    // The basket, the hint and the falling items set hit to false so that they don't take presses
    // meant for this pad.
    pad.GetNode().Add<CatchSwipePad>(Ref<PibboMiniGameModal>(this));

    UiImage& hint = Panel(arena, "SlideHint",
                          {.color = HintFill, .radius = 42, .outline = 2.5f, .outlineColor = HintOutline, .hit = false},
                          Ui::Pinned(Anchor::Bottom, {0, 16}, {880, 84}));
    Ui::Label(hint, "Text", T("<<  SLIDE TO CATCH PIBBO!  >>", "<<  GESER JARI UNTUK TANGKAP!  >>"),
              Bold(HeadingStyle(36, NavyInk, Align::Center)));

    SetFeedback(T("Slide left/right to catch Pibbo & Coins, avoid Storm Clouds!",
                  "Geser jari ke kiri/kanan tangkap Pibbo & Koin, hindari Awan Petir!"),
                NavyInk);
    _spawnCooldown = FirstSpawnSeconds;
}

void PibboMiniGameModal::UpdateCatchPibbo(float dt)
{
    if (!_basket || !_arena)
        return;
    const float c = CatchCeiling();

    const PointerState& pointer = Input::Get().Pointer();
    if (pointer.IsPressed)
    {
        // While the pointer is held, the target follows its absolute position. The height band
        // leaves out presses well outside the arena: with c = 520 it accepts y between -610 and
        // 560.
        const Vec2 local = _arena->ScreenToLocal(pointer.Position);
        if (local.y > -c - PointerBelow && local.y < c + PointerAbove)
            SetBasketTarget(local.x);
    }

    const float oldX = _basket->Position().x;
    // Covers a share of the remaining gap each frame, about 37% at 60 frames per second. Clamp01
    // stops a long frame from overshooting the target.
    const float newX = oldX + (_basketX - oldX) * Clamp01(BasketFollowRate * dt);
    _basket->SetPosition({newX, BasketLift - c});
    // The floor on dt avoids dividing by zero on a frame with no elapsed time.
    const float speed = (newX - oldX) / std::max(dt, 0.001f);
    const float tilt = Clamp(TiltPerSpeed * speed, -MaxTiltDegrees, MaxTiltDegrees);
    _basketAngle += (tilt - _basketAngle) * Clamp01(TiltFollowRate * dt);
    _basket->SetRotation(_basketAngle);

    _spawnCooldown -= dt;
    if (_spawnCooldown <= 0)
    {
        // The cooldown is drawn afresh instead of carrying the overshoot over, so a long frame
        // spawns one item, not a burst.
        _spawnCooldown = Random::Range(MinSpawnSeconds, MaxSpawnSeconds);
        SpawnFallingItem();
    }

    const Vec2 basket = _basket->Position();
    // Walks backward so that erasing entry i leaves the entries still to be visited in place.
    for (std::size_t i = _falling.size(); i-- > 0;)
    {
        FallingItem& item = _falling[i];
        if (!item.Rt)
        {
            _falling.erase(_falling.begin() + std::ptrdiff_t(i));
            continue;
        }
        Vec2 position = item.Rt->Position();
        position.y -= item.Speed * dt;
        item.Rt->SetPosition(position);
        item.Angle += (item.IsBad ? CloudSpinDegreesPerSecond : GoodSpinDegreesPerSecond) * dt;
        item.Rt->SetRotation(item.Angle);
        // The window is 184 units tall, while the fastest item moves about 13 units in a 1/60 s
        // frame, so it is tested on many frames as it passes.
        const bool caught =
            std::abs(position.y - basket.y) < CatchHeight && std::abs(position.x - basket.x) < CatchWidth;
        if (caught)
        {
            if (item.IsBad)
            {
                // The score stops at zero: 10 points minus 15 leaves 0.
                SetScore(std::max(_score - CloudPenalty, 0));
                SetFeedback(T("Ouch! Hit a Storm Cloud (-15)", "Aduh! Kena Awan Petir (-15)"), CoralPop);
                PibboSfx::PlayCatchBad();
            }
            else
            {
                SetScore(_score + item.Value);
                SetFeedback(Format(T("Caught! +{0} Score!", "Tertangkap! +{0} Skor!"), item.Value), MintInk);
                PibboSfx::PlayCorrect();
            }
        }
        // With c = 520 the basket sits at -342 and the catch window ends at -434, so an item is
        // out of reach well before it is dropped at -600. Missing a good item costs nothing.
        if (caught || position.y < -LostBelow - c)
        {
            // The node goes first, because erasing the entry invalidates the item reference.
            item.Rt->GetNode().Destroy();
            _falling.erase(_falling.begin() + std::ptrdiff_t(i));
        }
    }
}

void PibboMiniGameModal::SpawnFallingItem()
{
    const bool isBad = Random::Value() < CloudChance;
    const float limit = SpawnLimit(_arenaSize.x);
    const Vec2 start{Random::Range(-limit, limit), CatchCeiling() + SpawnAbove};
    SpritePtr sprite = _cloudSprite;
    int value = 0;
    if (!isBad)
    {
        const std::size_t pick = std::size_t(Random::Int(0, int(_goodSprites.size())));
        // A missing sprite is replaced by the first one, but the value still follows the pick, so
        // a coin without its picture is worth 25.
        sprite = _goodSprites[pick] ? _goodSprites[pick] : _goodSprites.front();
        value = pick == CoinIndex ? CoinValue : CreatureValue;
    }
    const float size = isBad ? CloudSize : GoodSize;
    UiImage& image = Ui::Image(_arena->GetNode(), isBad ? "StormCloud" : "GoodItem",
                               {.sprite = sprite, .keepAspect = true, .hit = false}, Ui::Centered({size, size}, start));
    // Without a sprite the item is invisible, yet it still falls and can be caught.
    if (!sprite)
        image.SetColor(Color::Clear);
    _falling.push_back({Ui::RectOf(image), Random::Range(MinFallSpeed, MaxFallSpeed), isBad, value});
}

void CatchSwipePad::OnPointerDown(const PointerEvent& event)
{
    if (!_game || _game->HasEnded() || !_game->_arena)
        return;
    _game->SetBasketTarget(_game->_arena->ScreenToLocal(event.Position).x);
}

void CatchSwipePad::OnDrag(const PointerEvent& event)
{
    // Without the arena there is no local position to convert to, so the drag distance is added to
    // the current target instead.
    if (!_game || _game->HasEnded())
        return;
    if (_game->_arena)
    {
        _game->SetBasketTarget(_game->_arena->ScreenToLocal(event.Position).x);
        return;
    }
    // Pointer deltas are already in the virtual screen's 1080-wide units.
    _game->SetBasketTarget(_game->_basketX + event.Delta.x);
}
} // namespace ZuviQuest::UI
