/*
 * Builds the floating voice and chat buttons and keeps their look in step with the voice manager.
 * EnsureGhostCommsCapsule creates the nodes, and the microphone's tap and hold callbacks lead to a
 * radial menu whose choices run the Voice methods below. The choices that change the microphone or
 * channel update the manager and `_alwaysOnLocked`, then repaint through RefreshChannelPillState
 * and report through the ticker. OnVoiceStateChanged does the same for changes that come from the
 * manager. UpdateCommsVisualAnimations moves the fades, the scale and the pulse on by unscaled
 * time.
 */
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Engine/Core/Text.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Menu/PibboRadialHoldMenu.h"
#include "Scripts/UI/Toolkit/PibboSoftIconPop.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Voice/PibboVoiceModal.h"
#include "Scripts/UI/Voice/PibboWhatsAppMicTrigger.h"

// The voice and chat capsule: the chat button, the microphone with its channel dot and pulse, and the ticker bubble.

namespace ZuviQuest::UI
{
namespace
{
constexpr Vec2 CapsuleSize{460, 196};
constexpr float CapsuleX = -42;
constexpr float CapsuleBottom = 102; ///< Above the bottom safe-area inset.
constexpr float RestingAlpha = 0.8f;
constexpr float StartAlpha = 0.92f;
// The fastest the capsule's opacity may change. Going from resting to opaque is a change of 0.2,
// so it takes about 0.05 seconds.
constexpr float AlphaPerSecond = 3.8f;
constexpr float LockedScale = 1.07f;
// The share of the remaining scale gap closed per second: a frame of 1/60 second closes about 27
// percent of it.
constexpr float ScaleSharpness = 16;
constexpr float PulsePerSecond = 1.8f;
constexpr float PulseGrowth = 0.48f;
constexpr float PulseAlpha = 0.72f;
constexpr float TickerWidth = 716;
// The bubble fades over the last part of its time on show, not after it.
constexpr float TickerFadeSeconds = 0.8f;
constexpr Color TickerFill{0.08f, 0.14f, 0.24f, 0.88f};
constexpr Color IdleDot{0.39f, 0.45f, 0.54f, 1};
constexpr Color DmDot{0.24f, 0.48f, 0.96f, 1};
constexpr Color GroupDot{0.56f, 0.4f, 0.96f, 1};
constexpr Color LockedTint{1, 0.86f, 0.88f, 1};
constexpr Color ChatTop{1, 0.995f, 0.98f, 1};
constexpr Color ChatBottom{0.84f, 0.94f, 1, 1};

// How long the capsule stays fully opaque after each kind of use, in seconds.
constexpr float WakeAfterChat = 3;
constexpr float WakeAfterTicker = 3.5f;
constexpr float WakeAfterQuickTap = 4;
constexpr float WakeAfterChoices = 6;

// The two colours of the generated microphone face. They are used only when the icon sprite could
// not be loaded.
struct Gradient
{
    Color Top, Bottom;
};
constexpr Gradient LockedMic{{1, 0.55f, 0.62f, 1}, {0.96f, 0.34f, 0.44f, 1}};
constexpr Gradient LiveMic{{0.42f, 0.96f, 0.8f, 1}, {0.14f, 0.8f, 0.64f, 1}};
constexpr Gradient IdleMic{{0.92f, 1, 0.98f, 1}, {0.76f, 0.96f, 0.92f, 1}};
} // namespace

// Calling this again is harmless: it returns while the capsule is alive. It also returns when
// there is no layout root, leaving nothing half built, so a later call can still succeed.
void PibboMainMenuAndQuickHud::EnsureGhostCommsCapsule()
{
    UiRect* layoutRoot = HudLayoutRoot();
    if (_commsRoot.IsAlive() || !layoutRoot)
        return;
    EnsureAssets();
    const float bottom = ComputeBottomInset(layoutRoot) + CapsuleBottom;
    Node& root =
        Ui::Box(*layoutRoot, "PibboCleanCommsButtons", Ui::Pinned(Anchor::Bottom, {CapsuleX, bottom}, CapsuleSize));
    _commsRoot = &root;
    _commsGroup = &root.Add<AlphaGroup>();
    // Starts a little above the resting opacity, and the animation update takes it from there.
    _commsGroup->SetAlpha(StartAlpha);

    const SpritePtr chatIcon = LoadSprite("PibboGo/Icon_Chat");
    Button& chat = Ui::Button(root, "ChatFloatBtn", {.sprite = chatIcon, .keepAspect = true},
                              Ui::Pinned(Anchor::Bottom, {-146, 0}, {144, 144}));
    AddSoftShadow(chat);
    // Without the icon the button gets a gradient face and a drawn bubble. The aspect lock is then
    // turned off so that the face fills the whole button.
    if (!chatIcon)
    {
        chat.GetNode().Get<UiImage>()->SetSprite(UiSprites::RoundedGradient(70, ChatTop, ChatBottom, true));
        chat.GetNode().Get<UiImage>()->SetKeepAspect(false);
        AddOutline(chat, NavyInk, 4);
        Ui::Image(chat, "Icon", {.sprite = _chatBubbleSprite, .color = NavyInk, .hit = false}, Ui::Centered({64, 64}));
    }
    chat.GetNode().Add<PibboSoftIconPop>();
    chat.OnClick.Subscribe(this, [this] {
        PibboSfx::PlayTap();
        WakeCapsule(WakeAfterChat);
        PibboRadialHoldMenu::Close();
        ShowSocialHalfSheet(SocialTab::Nearby);
    });

    BuildMicButton(root);
    BuildTicker(root);
    // Must follow both builders: it paints the microphone, its badge and its dot, which
    // BuildMicButton has just made.
    RefreshChannelPillState();
}

void PibboMainMenuAndQuickHud::BuildMicButton(Node& root)
{
    // Made before the microphone so that it is drawn behind it. The ring is 8 units taller, and
    // the offset of -4 gives both the same centre: 202 / 2 - 4 = 97 = 194 / 2.
    _micPulseRing = &Panel(root, "MicPulseRing", {.color = MintAccent, .radius = 101, .hit = false},
                           Ui::Pinned(Anchor::Bottom, {92, -4}, {202, 202}));
    _micPulseRing->GetNode().SetActive(false);

    const SpritePtr micIcon = LoadSprite("PibboGo/Icon_Mic");
    // Remembered because RefreshChannelPillState tints a loaded icon but replaces the sprite of a
    // generated face.
    _micUsesResourceIcon = micIcon != nullptr;
    UiImage& mic = Ui::Image(root, "HeroMicBtn", {.sprite = micIcon, .keepAspect = _micUsesResourceIcon},
                             Ui::Pinned(Anchor::Bottom, {92, 0}, {194, 194}));
    AddSoftShadow(mic);
    if (!_micUsesResourceIcon)
    {
        AddOutline(mic, NavyInk, 4.2f);
        Ui::Image(mic, "Icon", {.sprite = _micIconSprite, .color = NavyInk, .keepAspect = true, .hit = false},
                  Ui::Span({0.22f, 0.22f}, {0.78f, 0.78f}));
    }
    _micCircleImg = &mic;
    _micCircleRt = &Ui::RectOf(mic);

    // The dot and the lock badge are children of the microphone, so they grow with it when it is
    // locked.
    _channelDotImg =
        &Panel(mic, "MicStatusDot",
               {.color = IdleDot, .radius = 13, .outline = 2.8f, .outlineColor = Color::White, .hit = false},
               Ui::At(Anchor::BottomRight, {-34, 22}, {26, 26}));
    _micLockBadge =
        &CreateText(mic, "LockBadge", "", 36, _fredoka, Color::White, Align::Center, {0, 0}, {1, 0}, {0, 4}, {0, 52});

    auto& trigger = mic.GetNode().Add<PibboWhatsAppMicTrigger>();
    // A quick tap mutes a live microphone or opens the menu to stay. A hold opens the menu for
    // sliding, and the drag and release positions are passed on to it.
    trigger.OnQuickTap = Guarded([this] { HandleMicQuickTap(); });
    trigger.OnHoldStart = Guarded([this] { OpenVoiceRadial(false); });
    trigger.OnHoldDrag = Guarded([this](Vec2 at) { HandleMicHoldDrag(at); });
    trigger.OnHoldReleaseAt = Guarded([this](Vec2 at) { HandleMicHoldRelease(at); });
}

void PibboMainMenuAndQuickHud::BuildTicker(Node& root)
{
    TextStyle style = BodyStyle(36, Color::White, Align::Left);
    style.font = _nunito ? _nunito : style.font;
    const LabelledButton bubble =
        PlushButton(root, "EphemeralTicker", {}, TickerFill,
                    {.radius = 30,
                     .outline = 2.5f,
                     .outlineColor = MintAccent,
                     .lip = 0,
                     .bounce = false,
                     .labelName = "Txt",
                     .labelInset = TickerPadX,
                     .labelInsetY = TickerPadY,
                     .labelStyle = style,
                     .emptyLabel = true},
                    Placement{Anchor::Top, Anchor::Top, Anchor::Bottom, {8, 22}, {TickerWidth, TickerMinHeight}});
    bubble.button.OnClick.Subscribe(this, [this] {
        PibboSfx::PlayTap();
        ShowSocialHalfSheet(SocialTab::Nearby);
    });
    // The bubble has an alpha group of its own so that it can fade out independently of the
    // capsule around it.
    _tickerGroup = &bubble.button.GetNode().Add<AlphaGroup>();
    _tickerText = bubble.label;
    _tickerObj = &bubble.button.GetNode();
    _tickerObj->SetActive(false);
}

// The lock counts as live by itself, whatever the manager reports and even when there is no
// manager.
bool PibboMainMenuAndQuickHud::IsMicLive() const
{
    const PibboVoiceManager* voice = PibboVoiceManager::Instance();
    return _alwaysOnLocked || (voice && voice->IsMicEnabled());
}

// Repaints from the current state alone, so it can be called at any time, and it does nothing
// before the microphone exists. Code that changes `_alwaysOnLocked` must call it afterwards, or
// the old colours and badge stay.
void PibboMainMenuAndQuickHud::RefreshChannelPillState()
{
    if (!_micCircleImg.IsAlive())
        return;
    const bool live = IsMicLive();
    if (_micUsesResourceIcon)
        _micCircleImg->SetColor(_alwaysOnLocked ? LockedTint : Color::White);
    else
    {
        // Locked is tested before live because a locked microphone is also live and would
        // otherwise get the live colours.
        const Gradient& look = _alwaysOnLocked ? LockedMic : live ? LiveMic : IdleMic;
        _micCircleImg->SetSprite(UiSprites::RoundedGradient(69, look.Top, look.Bottom, true));
        _micCircleImg->SetColor(Color::White);
    }
    _micLockBadge->SetText(_alwaysOnLocked ? "ON" : "");

    const PibboVoiceManager* voice = PibboVoiceManager::Instance();
    Color dot = IdleDot;
    // A live microphone decides the dot's colour before the room does. With the microphone off, a
    // connected group room gives GroupDot, a room type not named here gives MintAccent, and no
    // connection leaves IdleDot.
    if (live)
        dot = _alwaysOnLocked ? CoralPop : MintAccent;
    else if (voice && voice->IsConnected())
    {
        using enum VoiceRoomType;
        const VoiceRoomType room = voice->CurrentRoomType();
        dot = room == Dm ? DmDot : room == Group ? GroupDot : room == Seminar ? SunnyGold : MintAccent;
    }
    _channelDotImg->SetColor(dot);
}

void PibboMainMenuAndQuickHud::UpdateCommsVisualAnimations()
{
    if (!_commsGroup.IsAlive())
        return;
    const float now = Time::Unscaled();
    const float dt = Time::UnscaledDelta();
    const bool live = IsMicLive();
    // The conditional binds last, so any one of the three conditions gives full opacity: a live
    // microphone, an open radial menu or a wake time not yet reached.
    const float target = live || PibboRadialHoldMenu::IsOpen() || now < _capsuleWakeUntil ? 1 : RestingAlpha;
    const float alpha = _commsGroup->Alpha();
    // Moves at a constant rate and never past the target. With a frame of 0.016 seconds the step
    // is at most 0.061, so 0.8 reaches 1 on the fourth frame.
    _commsGroup->SetAlpha(alpha + Clamp(target - alpha, -AlphaPerSecond * dt, AlphaPerSecond * dt));

    const float scale = _micCircleRt->Scale().x;
    const float goal = _alwaysOnLocked ? LockedScale : 1;
    // Eases by a share of the gap. The cap of 1 matters on long frames: 0.1 seconds would give 1.6
    // and overshoot the goal.
    _micCircleRt->SetScale(scale + (goal - scale) * std::min(ScaleSharpness * dt, 1.0f));

    _micPulseRing->GetNode().SetActive(live);
    if (live)
    {
        // The fractional part makes a ramp that restarts 1.8 times a second. At 10.2 seconds the
        // product is 18.36, so the phase is 0.36, the ring's scale about 1.17 and its alpha 0.46.
        const float phase = now * PulsePerSecond - std::floor(now * PulsePerSecond);
        Ui::RectOf(*_micPulseRing).SetScale(1 + PulseGrowth * phase);
        _micPulseRing->SetColor((_alwaysOnLocked ? CoralPop : MintAccent).WithAlpha((1 - phase) * PulseAlpha));
    }

    // Full opacity holds until the fade time is all that is left: with 0.4 seconds to go the alpha
    // is 0.5, and at the deadline the bubble is switched off.
    if (_tickerObj.IsAlive() && _tickerObj->IsActiveSelf())
    {
        if (now >= _tickerHideAt)
            _tickerObj->SetActive(false);
        else
            _tickerGroup->SetAlpha(Clamp01((_tickerHideAt - now) / TickerFadeSeconds));
    }
}

// Longer messages stay longer, within 5 to 9 seconds: a length of 20 gives 3.6 and is raised to 5,
// 60 gives 6.8, and 100 gives 10 and is cut to 9.
float PibboMainMenuAndQuickHud::TickerSeconds(std::string_view message)
{
    return Clamp(0.08f * static_cast<float>(Text::Length(message)) + 2, 5.0f, 9.0f);
}

// A new message replaces the one on show and restarts its time; there is no queue. Blank messages
// are ignored and leave the current one alone.
void PibboMainMenuAndQuickHud::ShowEphemeralTicker(const std::string& message)
{
    if (!_tickerObj.IsAlive() || Text::IsBlank(message))
        return;
    _tickerText->SetText(message);
    // The text is set first because its wrapped height is measured here, at the bubble's width
    // less the padding on both sides. The bubble then takes that height, but never less than the
    // minimum.
    const float textHeight = std::ceil(_tickerText->PreferredSize(TickerWidth - 2 * TickerPadX).y);
    Ui::RectOf(*_tickerObj).SetHeight(std::max(textHeight + 2 * TickerPadY, TickerMinHeight));
    _tickerObj->SetActive(true);
    _tickerGroup->SetAlpha(1);
    _tickerHideAt = Time::Unscaled() + TickerSeconds(message);
    WakeCapsule(WakeAfterTicker);
}

// The latest call wins, even if it ends sooner: a ticker shown one second after the menu opens
// moves the end from 6 seconds to 4.5.
void PibboMainMenuAndQuickHud::WakeCapsule(float seconds)
{
    _capsuleWakeUntil = Time::Unscaled() + seconds;
}

void PibboMainMenuAndQuickHud::OnVoiceStateChanged()
{
    PibboVoiceManager* voice = PibboVoiceManager::Instance();
    // The lock is dropped only when the manager is neither connected nor connecting, so it
    // survives a connection that is still being made.
    if (voice && !voice->IsConnected() && !voice->IsConnecting())
        _alwaysOnLocked = false;
    RefreshChannelPillState();
    if (!voice)
        return;

    // The newest chat line is the last one. Its id and text together form the key, so repeated
    // state changes show a line once, while a changed text under the same id is shown again.
    if (const auto& lines = voice->ChatMessages(); !lines.empty())
    {
        const SeminarChatMessageDto& last = lines.back();
        const std::string key = last.id + ":" + last.text;
        if (!last.text.empty() && key != _lastTickerSeen)
        {
            _lastTickerSeen = key;
            ShowEphemeralTicker((voice->CurrentRoomType() == VoiceRoomType::Dm ? "[W] " : "") + last.sender + ": " +
                                last.text);
        }
    }
    // Here the newest entry is the first. A new purchase is handled after the chat line, so its
    // ticker replaces one shown just above.
    if (const auto& purchases = voice->RecentQvcPurchases(); !purchases.empty())
    {
        const QvcPurchaseToastDto& newest = purchases.front();
        if (!newest.id.empty() && newest.id != _lastQvcPurchaseSeenId)
        {
            // Marked as seen even while the voice modal is open, so the purchase does not pop up
            // after the modal closes.
            _lastQvcPurchaseSeenId = newest.id;
            if (!PibboVoiceModal::IsOpen())
                ShowEphemeralTicker(Text::Trim("[LIVE BUY] " + newest.buyerShort + " • " + newest.amountLabel +
                                               (newest.kvnLabel.empty() ? "" : " (" + newest.kvnLabel + ")")));
        }
    }
    if (IsSocialSheetOpen())
        RebuildSocialBodyUnlessTyping();
}

// A hold passes false, so the choice is made by sliding and lifting; a quick tap passes true, so
// the menu waits for a tap. Only the hint text and the flag given to the menu differ.
void PibboMainMenuAndQuickHud::OpenVoiceRadial(bool sticky)
{
    if (!_micCircleRt.IsAlive())
        return;
    WakeCapsule(WakeAfterChoices);
    const std::vector<PibboRadialHoldMenu::Option> options = {
        {T("Lock", "Kunci"), T("Lock mic ON", "Kunci mic ON"), LockedTint, NavyInk,
         Guarded([this] { VoiceLockMicOn(); })},
        {T("Nearby", "Sekitar"), T("Nearby voice 5-10m", "Suara sekitar 5-10m"), MintAccent, NavyInk,
         Guarded([this] { VoiceChooseNearby(); })},
        {T("Friends", "Teman"), T("Open Friends", "Buka Teman"), {0.88f, 0.95f, 1, 1}, NavyInk, Guarded([this] {
             VoiceChooseFriends();
         })},
        {T("Seminar", "Seminar"), T("Open Seminars", "Buka Seminar"), LavenderTint, NavyInk,
         Guarded([this] { VoiceChooseSeminar(); })},
        {T("Off", "Mati"), T("Voice OFF", "Suara mati"), SoftRowBg, CoralPop, Guarded([this] { VoiceChooseOff(); })},
    };
    const std::string idle =
        sticky ? T("Tap a choice", "Ketuk pilihan") : T("Slide to a choice, lift", "Geser ke pilihan, lepas");
    PibboRadialHoldMenu::Open(&_micCircleRt->GetNode(), options, _fredoka, sticky, idle,
                              PibboRadialHoldMenu::DefaultSortingOrder);
}

void PibboMainMenuAndQuickHud::HandleMicHoldDrag(Vec2 screenPos)
{
    if (PibboRadialHoldMenu* menu = PibboRadialHoldMenu::Active())
        menu->PointerMoved(screenPos);
}

// The menu decides what the release point selects. With no active menu the release is ignored, as
// is the drag above.
void PibboMainMenuAndQuickHud::HandleMicHoldRelease(Vec2 screenPos)
{
    if (PibboRadialHoldMenu* menu = PibboRadialHoldMenu::Active())
        menu->Release(screenPos);
}

void PibboMainMenuAndQuickHud::VoiceLockMicOn()
{
    PibboVoiceManager* voice = PibboVoiceManager::Instance();
    if (!voice)
        return;
    // Nearby voice is switched on only when there is no connection and it is not already enabled;
    // a room in use is left as it is.
    if (!voice->IsConnected() && !voice->IsProximityEnabled())
        voice->SetProximityEnabled(true);
    // The lock follows the manager's answer, not the request. If it is false, the code below shows
    // the manager's notice when connected and one is given, otherwise that nearby voice is
    // waiting.
    _alwaysOnLocked = voice->SetMicEnabled(true, true);
    RefreshChannelPillState();
    if (_alwaysOnLocked)
    {
        PibboSfx::PlayCoin();
        ShowEphemeralTicker(T("Mic LOCKED ON • Tap Mic once to stop", "Mic TERKUNCI ON • Ketuk Mic 1x untuk stop"));
        return;
    }
    PibboSfx::PlayTap();
    const std::string notice = voice->LastNotice();
    ShowEphemeralTicker(voice->IsConnected() && !notice.empty()
                            ? notice
                            : T("Nearby ON • waiting for explorers", "Sekitar AKTIF • menunggu pemain"));
}

// Picks the nearby channel without starting to talk: the lock and the microphone go off before
// proximity goes on.
void PibboMainMenuAndQuickHud::VoiceChooseNearby()
{
    PibboSfx::PlayCoin();
    _alwaysOnLocked = false;
    if (PibboVoiceManager* voice = PibboVoiceManager::Instance())
    {
        voice->SetMicEnabled(false, false);
        voice->SetProximityEnabled(true);
    }
    RefreshChannelPillState();
    ShowEphemeralTicker(T("Nearby ON", "Sekitar AKTIF"));
}

void PibboMainMenuAndQuickHud::VoiceChooseFriends()
{
    PibboSfx::PlayTap();
    ShowSocialHalfSheet(SocialTab::Friends);
}

void PibboMainMenuAndQuickHud::VoiceChooseSeminar()
{
    PibboSfx::PlayTap();
    PibboVoiceModal::Show(PibboVoiceModal::VoiceTab::Seminar);
}

// Ends everything: lock, microphone, proximity and room. A quick tap on a live microphone only
// mutes and keeps the channel.
void PibboMainMenuAndQuickHud::VoiceChooseOff()
{
    PibboSfx::PlayTap();
    _alwaysOnLocked = false;
    if (PibboVoiceManager* voice = PibboVoiceManager::Instance())
    {
        voice->SetMicEnabled(false, false);
        voice->SetProximityEnabled(false);
        voice->LeaveRoom();
    }
    RefreshChannelPillState();
    ShowEphemeralTicker(T("Voice OFF", "Suara Mati"));
}

// The wake time set here is replaced by the longer one in OpenVoiceRadial when the microphone is
// not live.
void PibboMainMenuAndQuickHud::HandleMicQuickTap()
{
    WakeCapsule(WakeAfterQuickTap);
    PibboSfx::PlayTap();
    if (!IsMicLive())
    {
        OpenVoiceRadial(true);
        return;
    }
    _alwaysOnLocked = false;
    if (PibboVoiceManager* voice = PibboVoiceManager::Instance())
        voice->SetMicEnabled(false, false);
    RefreshChannelPillState();
    ShowEphemeralTicker(T("Mic OFF", "Mic Mati"));
}
} // namespace ZuviQuest::UI
