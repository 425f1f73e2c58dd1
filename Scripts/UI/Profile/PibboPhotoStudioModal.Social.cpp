/*
 * Shares the captured photo to social apps and manages which apps are linked. Preferences hold
 * three values for each app: a connected flag, an automatic posting flag and a handle. The
 * drawer's cards are drawn from them and redrawn after each change. Connecting asks the server for
 * an authorisation page: if one comes, it is opened and the link that returns to the game
 * completes the connection, otherwise the app is linked locally at once. Posting to all reads the
 * same preferences, sends the caption and handles to the server, and then opens the native share
 * with the photo whatever the server answered.
 */
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/JsonRecord.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Links.h"
#include "Scripts/Device/NativeShare.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/Network/PibboLandOnlineSync.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/PibboToggleSwitch.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

namespace ZuviQuest::UI
{
namespace
{
constexpr float OAuthStartTimeoutSeconds = 5;
constexpr float PublishTimeoutSeconds = 8;
constexpr Color LinkedFill{0.91f, 0.99f, 0.96f, 1};
constexpr Color LinkedOutline{0.08f, 0.62f, 0.48f, 0.9f};
constexpr Color UnlinkedOutline{0.1f, 0.16f, 0.28f, 0.5f};
constexpr Color ReadyInk{0.14f, 0.42f, 0.58f, 1};
constexpr Color WebInk{0.38f, 0.48f, 0.58f, 1};
constexpr Color UnlinkFill{0.95f, 0.9f, 0.92f, 1};
constexpr Color UnlinkInk{0.75f, 0.18f, 0.26f, 1};

std::string SocialOAuthStartEndpoint()
{
    return PibboLandOnlineSync::ApiBaseUrl() + "/social/oauth/start";
}

std::string SocialPublishEndpoint()
{
    return PibboLandOnlineSync::ApiBaseUrl() + "/social/publish";
}

/// How a platform's authorisation page sent the player back; any word but these two is an approval.
enum class AuthorisationAnswer
{
    // The empty word belongs to approval, so a return that carries no status reads as approved.
    Approved,
    Denied,
    Error
};

constexpr std::array<EnumWord<AuthorisationAnswer>, 3> JsonWords(AuthorisationAnswer)
{
    return {{{AuthorisationAnswer::Approved, ""},
             {AuthorisationAnswer::Denied, "denied"},
             {AuthorisationAnswer::Error, "error"}}};
}

/// The platforms whose authorisation page was opened and whose return has not come, for the whole process.
struct PendingAuthorisations
{
    // Holds SocialApp ids. An entry is added just before the page opens and removed by the first
    // return for it. Nothing is saved, so a return that arrives after the game was restarted finds
    // no entry and is ignored.
    std::set<std::string> Platforms;
};

// Gives an empty string when there is no wallet client, and the requests below then carry an empty
// wallet value.
std::string WalletAddress()
{
    const KorvaneWalletClient* wallet = KorvaneWalletClient::Instance();
    return wallet ? wallet->ConnectedAddress() : std::string();
}

// Wider than IsIncludedInPostAll: a saved handle is enough here even without the connected flag.
// Unlinking therefore has to clear both.
bool IsLinked(const PibboPhotoStudioModal::SocialApp& app)
{
    return Prefs::GetInt(app.ConnectedKey, 0) == 1 || !Prefs::GetString(app.HandleKey).empty();
}

// Needs the connected flag itself. Automatic posting counts as on until the player has switched it
// off, because the key's default is 1.
bool IsIncludedInPostAll(const PibboPhotoStudioModal::SocialApp& app)
{
    return Prefs::GetInt(app.ConnectedKey, 0) == 1 && Prefs::GetInt(app.AutoKey, 1) == 1;
}

Button& DrawerButton(Ui::NodeArg parent, std::string name, std::string label, Color fill, Color ink,
                     const Ui::Slot& slot)
{
    return PlushButton(parent, std::move(name), std::move(label), fill,
                       {.textColor = ink, .fontSize = 36, .bold = true, .radius = 24, .outline = 3}, slot);
}

std::string DrawerInfoBody()
{
    return T("• Tap CONNECT on Instagram, Facebook, TikTok, Threads, or Telegram to authorize directly via the app.\n\n"
             "• When official OAuth is active, tapping Approve inside the app automatically returns to PibboGo.\n\n"
             "• Direct Native App Bridge works immediately on Day 1 for installed apps with JPEG + caption ready!",
             "• Ketuk HUBUNGKAN pada Instagram, Facebook, TikTok, Threads, atau Telegram untuk izinkan langsung dari "
             "aplikasinya.\n\n"
             "• Saat OAuth resmi aktif, tombol Setujui di aplikasi langsung menghubungkan & kembali otomatis ke "
             "PibboGo.\n\n"
             "• Jembatan Aplikasi Langsung (Native Bridge) aktif sejak Hari ke-1 untuk aplikasi yang terpasang di HP!");
}
} // namespace

// The order here is the order of the cards, and button actions keep an index into it. Ids must
// stay lower case, since a returning link's platform is lowered before it is compared, and must
// match the names listed in RunMultiPostRoutine. Changing a preference key makes existing players'
// links unreadable.
const std::array<PibboPhotoStudioModal::SocialApp, 5> PibboPhotoStudioModal::SocialApps{{
    {"instagram",
     "IG",
     "Instagram",
     "pibbogo.social.ig.connected",
     "pibbogo.social.ig.auto",
     "pibbogo.social.instagram",
     {0.93f, 0.24f, 0.56f, 1},
     {0.98f, 0.52f, 0.24f, 1},
     &NativeShare::ResolveInstalledInstagramPackage},
    {"facebook",
     "FB",
     "Facebook",
     "pibbogo.social.fb.connected",
     "pibbogo.social.fb.auto",
     "pibbogo.social.facebook",
     {0.12f, 0.48f, 0.96f, 1},
     {0.06f, 0.34f, 0.84f, 1},
     &NativeShare::ResolveInstalledFacebookPackage},
    {"tiktok",
     "TT",
     "TikTok",
     "pibbogo.social.tt.connected",
     "pibbogo.social.tt.auto",
     "pibbogo.social.tiktok",
     {0.14f, 0.16f, 0.24f, 1},
     {0.94f, 0.22f, 0.44f, 1},
     &NativeShare::ResolveInstalledTikTokPackage},
    {"threads",
     "@",
     "Threads",
     "pibbogo.social.th.connected",
     "pibbogo.social.th.auto",
     "pibbogo.social.threads",
     {0.18f, 0.21f, 0.3f, 1},
     {0.08f, 0.1f, 0.16f, 1},
     &NativeShare::ResolveInstalledThreadsPackage},
    {"telegram",
     "TG",
     "Telegram",
     "pibbogo.social.tg.connected",
     "pibbogo.social.tg.auto",
     "pibbogo.social.telegram",
     {0.22f, 0.72f, 0.96f, 1},
     {0.1f, 0.56f, 0.86f, 1},
     &NativeShare::ResolveInstalledTelegramPackage},
}};

std::string PibboPhotoStudioModal::EscapeJson(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
    {
        // The cast in the next test matters where char is signed: bytes of multi-byte UTF-8
        // characters would be negative there, count as below 0x20 and be escaped one by one. With
        // it they pass through unchanged.
        if (c == '\\' || c == '"')
            escaped += {'\\', c};
        else if (static_cast<unsigned char>(c) < 0x20)
            // A handle from a link may carry a line break; left raw it would break every later publish body.
            escaped += Engine::Format("\\u{0:X4}", int(c));
        else
            escaped += c;
    }
    return escaped;
}

std::string PibboPhotoStudioModal::ExtractQueryParam(std::string_view link, std::string_view name)
{
    return Url::LinkParameter(link, name);
}

// Gives the page to open, or nothing when the answer is not a JSON object, lacks the member, or
// holds something other than text, such as {"auth_url":5}. ConnectSocialAppRoutine treats nothing
// as a sign to link the app locally.
std::optional<std::string> PibboPhotoStudioModal::ExtractAuthUrl(std::string_view json)
{
    const Json answer = Json::ParseOrNull(json);
    const Json* member = answer.IsObject() ? answer.Find("auth_url") : nullptr;
    if (!member || !member->IsText())
        return std::nullopt;
    // Only a web page: any other scheme could start a local program.
    const std::optional<Url> url = Url::Parse(member->Text());
    if (!url || (url->Scheme != "http" && url->Scheme != "https"))
        return std::nullopt;
    return member->Text();
}

void PibboPhotoStudioModal::BuildShareControls(Node& card)
{
    Node& bar = Ui::Box(card, "ShareBar", Ui::Span({0.04f, 0.025f}, {0.96f, 0.235f}));
    // Kept so the bar can be shown later; it starts hidden because there is no photo to share when
    // the card is built.
    _shareBar = bar;
    bar.SetActive(false);
    // The app buttons take the upper 48 percent of the bar, and the two wide actions below end at
    // 46 percent, which leaves a thin gap between the rows.
    Node& upper = Ui::Row(bar, "Apps", {.spacing = 16, .expandWidth = true}, Ui::Span({0, 0.52f}, {1, 1}));
    struct Direct
    {
        const char* Label;
        Color Fill;
        const char* AppLabel;
        // Looks up the installed package at the time of the tap, so an app installed while the
        // card is open is found. Fallback is the package name used when the lookup finds none.
        std::optional<std::string> (*Resolve)();
        const char* Fallback;
    };
    const std::array<Direct, 4> directs{{
        {"IG",
         {0.88f, 0.22f, 0.54f, 1},
         "Instagram",
         &NativeShare::ResolveInstalledInstagramPackage,
         NativeShare::PkgInstagram},
        {"FB",
         {0.1f, 0.46f, 0.95f, 1},
         "Facebook",
         &NativeShare::ResolveInstalledFacebookPackage,
         NativeShare::PkgFacebook},
        {"TIKTOK",
         {0.12f, 0.14f, 0.2f, 1},
         "TikTok",
         &NativeShare::ResolveInstalledTikTokPackage,
         NativeShare::PkgTikTokGlobal},
        {"TG",
         {0.16f, 0.67f, 0.9f, 1},
         "Telegram",
         &NativeShare::ResolveInstalledTelegramPackage,
         NativeShare::PkgTelegram},
    }};
    // Each action copies its entry, because the array is local and is gone by the time a button is
    // tapped.
    for (const Direct& direct : directs)
        OnClick(DrawerButton(upper, std::string("Share_") + direct.Label, direct.Label, direct.Fill, Color::White,
                             {.flexibleWidth = 1}),
                [this, direct] { ShareDirect(direct.AppLabel, direct.Resolve().value_or(direct.Fallback)); });
    // An empty package names no particular app, which leaves the choice to the system's share
    // sheet.
    OnClick(DrawerButton(upper, "Share_More", T("MORE", "LAIN"), SunnyGold, NavyInk, {.flexibleWidth = 1}),
            [this] { ShareDirect("Share Sheet", {}); });

    OnClick(
        DrawerButton(bar, "PostAll", T("POST ALL", "POSTING"), MintAccent, NavyInk, Ui::Span({0, 0}, {0.72f, 0.46f})),
        [this] { Start(RunMultiPostRoutine()); });
    OnClick(DrawerButton(bar, "Retake", T("RETAKE", "ULANG"), SoftRowBg, NavyInk, Ui::Span({0.74f, 0}, {1, 0.46f})),
            [this] { ResetToCaptureMode(); });
}

// Hands the current photo and caption to the native share. An empty package means no fixed target.
// The note filled in by the share goes to the status line either way, while the brief notice shows
// it just on failure and otherwise says that the caption was copied.
void PibboPhotoStudioModal::ShareDirect(const std::string& appLabel, const std::string& package)
{
    PibboSfx::PlayTap();
    std::string note;
    const bool shared =
        NativeShare::ShareImage(_capturedJpegPath, _generatedCaption, package, "Share to " + appLabel, note);
    SetStatus(appLabel + ": " + note);
    MapHudPanels::Notify(shared ? T("Caption copied", "Teks disalin") : note);
}

// Posts to each included app through the server in one request, then opens the native share.
// Without a photo it stops with a hint; without an included app it skips the request and goes
// straight to the share sheet.
Routine<> PibboPhotoStudioModal::RunMultiPostRoutine()
{
    PibboSfx::PlayTap();
    std::error_code error;
    // The error code overload makes a path that cannot be examined count as a missing photo
    // instead of throwing out of the routine.
    if (_capturedJpegPath.empty() || !std::filesystem::exists(_capturedJpegPath, error))
    {
        SetStatus(T("Take a photo first!", "Ambil foto terlebih dahulu!"));
        co_return;
    }
    std::map<std::string_view, std::string> handles;
    bool any = false;
    for (const SocialApp& app : SocialApps)
    {
        const bool included = IsIncludedInPostAll(app);
        any = any || included;
        // Excluded apps get an empty handle rather than no entry. An included app without a saved
        // handle sends the word "connected", so the server can still tell the two apart.
        handles[app.Id] = included ? Text::OrIfEmpty(Prefs::GetString(app.HandleKey), "connected") : "";
    }
    if (!any)
    {
        SetStatus(T("No connected social apps yet — opening instant Native Share Sheet (caption copied)!",
                    "Belum ada sosmed terhubung — membuka Native Share Sheet instan (caption tersalin)!"));
        ShareDirect("Multi-Share", {});
        co_return;
    }
    SetStatus(T("Publishing to connected social apps...", "Mengirim ke aplikasi sosmed terhubung..."));
    // The body is put together by hand, so each value goes through EscapeJson. With caption Hi and
    // one included app it begins {"wallet":"...","caption":"Hi","instagram":"@kite","facebook":""
    // and continues through the other ids.
    std::string body =
        "{\"wallet\":\"" + EscapeJson(WalletAddress()) + "\",\"caption\":\"" + EscapeJson(_generatedCaption) + "\"";
    // A new platform must be added here as well as to SocialApps, or its handle never leaves the
    // device.
    for (const char* id : {"instagram", "facebook", "telegram", "threads", "tiktok"})
        body += std::string(",\"") + id + "\":\"" + EscapeJson(handles[id]) + "\"";
    body += "}";
    const HttpResponse response = co_await Http::Send({.Method = "POST",
                                                       .Url = SocialPublishEndpoint(),
                                                       .Headers = {{"Content-Type", "application/json"}},
                                                       .Body = std::move(body),
                                                       .TimeoutSeconds = PublishTimeoutSeconds});
    // A status of zero or less is treated as no answer, and 400 upwards as a refusal. Both take
    // the other branch, which changes the message but not the share that follows.
    if (response.Status > 0 && response.Status < 400)
    {
        PibboSfx::PlayCoin();
        SetStatus(T("Relay queued! Opening native share for instant preview.",
                    "Terkirim ke relay! Membuka share untuk posting instan."));
    }
    else
        SetStatus(T("OAuth relay awaiting platform token — falling back cleanly to Native Android Share!",
                    "Relay OAuth menunggu token platform — otomatis dialihkan ke Native Android Share!"));
    // Runs after success and failure alike, so the player can still post by hand when the server
    // could not.
    ShareDirect("Multi-Share", {});
}

void PibboPhotoStudioModal::BuildBindingsDrawer(Node& card)
{
    // It leaves the status line free, which reports what its cards do.
    Node& drawer = Panel(card, "SocialDrawer", {.color = CreamCard, .radius = 34, .outline = 4},
                         Ui::Span({0.025f, 0.025f}, {0.975f, 0.862f}))
                       .GetNode();
    // Kept for ToggleBindingsDrawer, which returns without effect while this is unset.
    _drawer = drawer;
    // The right inset adds up what stands beside the title: 22 to the edge, 240 for the Done
    // button, a gap of 20, the info button and 12 more. The info button's offset below repeats the
    // first three, so change them together.
    Ui::Label(drawer, "Header", T("CONNECT SOCIAL APPS", "HUBUNGKAN SOSMED"), Bold(SingleLine(HeadingStyle(38))),
              Ui::TopBand(MinTouchSize, 16, 30, 22 + 240 + 20 + MinTouchSize + 12));
    PibboInfoPopup::CreateCircleButton(drawer, "InfoBtn", T("1-TAP SOCIAL CONNECT", "KONEKSI SOSMED 1-KETUK"),
                                       DrawerInfoBody(),
                                       Ui::Pinned(Anchor::TopRight, {-(22 + 240 + 20), -16}, Vec2(MinTouchSize)));
    OnClick(DrawerButton(drawer, "Done", T("DONE", "SELESAI"), MintAccent, NavyInk,
                         Ui::Pinned(Anchor::TopRight, {-22, -16}, {240, MinTouchSize})),
            [this] { ToggleBindingsDrawer(); });
    // Stays empty here; the cards are made when the drawer is opened.
    _drawerList =
        Ui::Scroll(drawer, "Cards", {.spacing = 24, .padding = {0, 0, 4, 16}}, Ui::Fill({22, 22, 176, 22})).Content();
}

// Flips the drawer and rebuilds the cards on opening, so they show links and installed apps as
// they are now rather than as they were at the last opening.
void PibboPhotoStudioModal::ToggleBindingsDrawer()
{
    PibboSfx::PlayTap();
    if (!_drawer)
        return;
    const bool show = !_drawer->IsActiveSelf();
    _drawer->SetActive(show);
    if (show)
        RebuildSocialConnectCards();
}

// Throws the cards away and draws them again from the preferences. Does nothing before the drawer
// exists, so callers such as the returning link need not check.
void PibboPhotoStudioModal::RebuildSocialConnectCards()
{
    if (!_drawerList)
        return;
    _drawerList->DestroyChildren();
    for (const SocialApp& app : SocialApps)
        BuildSocialAppCard(*_drawerList, app);
}

// Draws one app's row. A linked app reads Connected or Paused and gets the posting switch and the
// unlink button; an unlinked one reads Ready when its app is installed, otherwise Web, and gets
// the connect button alone.
void PibboPhotoStudioModal::BuildSocialAppCard(Node& list, const SocialApp& app)
{
    const bool linked = IsLinked(app);
    const bool installed = app.ResolveInstalled().has_value();
    const bool autoPost = Prefs::GetInt(app.AutoKey, 1) == 1;
    UiImage& card = Panel(list, "Card_" + std::string(app.Id),
                          {.color = linked ? LinkedFill : SoftRowBg,
                           .radius = 28,
                           .outline = 3,
                           .outlineColor = linked ? LinkedOutline : UnlinkedOutline,
                           .hit = false},
                          {.height = 176});
    UiImage& badge = Panel(card, "Badge",
                           {.color = Color::White,
                            .radius = 26,
                            .outline = 2.8f,
                            .sprite = UiSprites::RoundedGradient(26, app.Top, app.Bottom, false, false),
                            .hit = false},
                           Ui::Pinned(Anchor::Left, {22, 0}, {92, 92}));
    Ui::Label(badge, "Tag", std::string(app.Tag), Bold(HeadingStyle(36, Color::White, Align::Center)));
    // The left offset of 136 is the badge's 22 + 92 plus another 22. The right offset of 300
    // clears the connect button, which takes 20 + 270, by 10.
    Ui::Label(card, "Name", std::string(app.DisplayName), Bold(SingleLine(HeadingStyle(40))),
              Ui::Span({0, 0.5f}, {1, 1}, {136, 0}, {-300, -14}));
    const std::string status = linked ? (autoPost ? T("Connected", "Terhubung") : T("Paused", "Jeda"))
                                      : (installed ? T("Ready", "Siap") : std::string("Web"));
    Ui::Label(card, "Status", status,
              Bold(SingleLine(BodyStyle(36, linked      ? JadeInk
                                            : installed ? ReadyInk
                                                        : WebInk))),
              Ui::Span({0, 0}, {1, 0.5f}, {136, 14}, {-300, 0}));

    // Found from the element's address, so the argument must be a reference into SocialApps
    // itself. A copy would give a meaningless index.
    const std::size_t index = std::size_t(&app - SocialApps.data());
    if (!linked)
    {
        OnClick(DrawerButton(card, "Connect", T("CONNECT", "HUBUNGKAN"), MintAccent, NavyInk,
                             Ui::Pinned(Anchor::Right, {-20, 0}, {270, MinTouchSize})),
                [this, index] { Start(ConnectSocialAppRoutine(index)); });
        return;
    }
    PibboToggleSwitch::Create(
        card, "AutoSwitch", autoPost,
        [this, index](bool on) {
            // The choice is saved before the rebuild, because the new card reads its status from
            // the preference: switching off turns Connected into Paused.
            Prefs::SetInt(SocialApps[index].AutoKey, on ? 1 : 0);
            Prefs::Save();
            RebuildSocialConnectCards();
        },
        Ui::Pinned(Anchor::Right, {-180, 0}, {150, 84}));
    OnClick(DrawerButton(card, "Unlink", "×", UnlinkFill, UnlinkInk,
                         Ui::Pinned(Anchor::Right, {-20, 0}, Vec2(MinTouchSize))),
            [this, index] {
                PibboSfx::PlayTap();
                const SocialApp& unlinked = SocialApps[index];
                // IsLinked accepts either the flag or the handle, so both go. The automatic
                // posting choice is left behind, but connecting again sets it back to on.
                Prefs::SetInt(unlinked.ConnectedKey, 0);
                Prefs::DeleteKey(unlinked.HandleKey);
                Prefs::Save();
                SetBindFeedback(std::string(unlinked.DisplayName) + T(" disconnected.", " diputuskan."));
                RebuildSocialConnectCards();
            });
}

// Runs one connection attempt at a time. The server is asked for an authorisation page; without
// one the app is linked locally, and with one the routine ends after opening it, leaving the rest
// to OnSocialOAuthDeepLink.
Routine<> PibboPhotoStudioModal::ConnectSocialAppRoutine(std::size_t appIndex)
{
    // The flag turns away a second tap while a request is waiting, and the range check comes
    // before the index is used.
    if (_oauthConnecting || appIndex >= SocialApps.size())
        co_return;
    // Lowers the flag on each way out, including the early return below.
    const ScopedFlag connecting(_oauthConnecting);
    // Points into the static table, so it stays valid while the routine is suspended.
    const SocialApp& app = SocialApps[appIndex];
    const std::string name(app.DisplayName);
    PibboSfx::PlayTap();
    SetBindFeedback(T("Opening " + name + " authorization...", "Membuka otorisasi " + name + "..."));

    // Every value is escaped, since the callback link has characters of its own that would
    // otherwise be read as part of this query.
    const std::string url = SocialOAuthStartEndpoint() + "?platform=" + Url::Escape(app.Id) +
                            "&wallet=" + Url::Escape(WalletAddress()) + "&redirect=" + Url::Escape(SocialCallbackLink);
    const HttpResponse response = co_await Http::Send({.Url = url, .TimeoutSeconds = OAuthStartTimeoutSeconds});
    // A timeout, an error status and an answer without a usable page all end up as no page. For
    // example, status 200 with an empty object does, and so does status 500.
    const std::optional<std::string> page =
        response.Status > 0 && response.Status < 400 ? ExtractAuthUrl(response.Body) : std::nullopt;

    if (!page)
    {
        const bool installed = app.ResolveInstalled().has_value();
        // Marks the app as connected without an account. The handle records how it will share,
        // "Web Share" when the app is not installed, and being filled in it is what a later post
        // sends for this app.
        Prefs::SetInt(app.ConnectedKey, 1);
        Prefs::SetInt(app.AutoKey, 1);
        Prefs::SetString(app.HandleKey, installed ? T("App Bridge", "Aplikasi HP") : "Web Share");
        Prefs::Save();
        PibboSfx::PlayCoin();
        SetBindFeedback(
            installed ? T(name + " app linked! Ready for 1-tap photo share (OAuth auto-post activates "
                                 "once app keys are live).",
                          "Aplikasi " + name +
                              " terhubung! Siap 1-ketuk share foto (auto-post OAuth "
                              "aktif saat API key dipasang).")
                      : T(name + " enabled via Share Sheet (install " + name + " app for 1-tap native bridge).",
                          name + " aktif via Share Sheet (pasang aplikasi " + name + " untuk koneksi langsung)."));
        RebuildSocialConnectCards();
        co_return;
    }
    SetBindFeedback(T("Approve in " + name + ", then you'll return automatically!",
                      "Ketuk Setujui di " + name + ", lalu otomatis kembali ke PibboGo!"));
    // Recorded before the page opens, since a return for a platform that is not in the set is
    // dropped. No preference changes on this path, so the card stays unlinked until the player
    // comes back.
    Static<PendingAuthorisations>().Platforms.insert(std::string(app.Id));
    Service<Platform::Links>().Open(*page);
}

// Completes a connection from the link that brings the player back. Links with another beginning
// are ignored, as are returns for a platform that is not awaiting one.
void PibboPhotoStudioModal::OnSocialOAuthDeepLink(const std::string& link)
{
    if (link.empty() || !Text::StartsWithIgnoreCase(link, SocialCallbackLink))
        return;
    // Lowered because the set and the table are compared exactly: "Instagram" in the link must
    // match the id "instagram".
    const std::string platform = Text::ToLower(ExtractQueryParam(link, "platform"));
    const std::string handle = Text::Trim(ExtractQueryParam(link, "handle"));
    const auto answer = FromWordIgnoringCase<AuthorisationAnswer>(ExtractQueryParam(link, "status"));
    std::set<std::string>& pending = Static<PendingAuthorisations>().Platforms;
    // Erasing both checks and uses up the entry, so the same link delivered twice takes effect
    // once. A refusal uses it up too, and the player has to tap Connect again.
    if (!pending.erase(platform))
        return;
    // Denial and error are reported alike. The preferences stay as they were, so an earlier link
    // survives a refused attempt.
    if (answer != AuthorisationAnswer::Approved)
    {
        PibboSfx::PlayError();
        SetBindFeedback(T("Authorization cancelled for " + platform + ".", "Otorisasi " + platform + " dibatalkan."));
        return;
    }
    const auto app = std::ranges::find_if(SocialApps, [&](const SocialApp& a) { return a.Id == platform; });
    if (app == SocialApps.end())
        return;
    Prefs::SetInt(app->ConnectedKey, 1);
    Prefs::SetInt(app->AutoKey, 1);
    // The handle is stored with one leading @, so "kite" and "@kite" both become "@kite". A link
    // without a handle leaves any saved one in place.
    if (!handle.empty())
        Prefs::SetString(app->HandleKey, handle.starts_with('@') ? handle : "@" + handle);
    Prefs::Save();
    PibboSfx::PlayCoin();
    SetBindFeedback(std::string(app->DisplayName) +
                    T(" authorized & connected!", " berhasil diotorisasi & terhubung!"));
    // Has an effect just when the drawer's list exists; the link itself is saved by now in either
    // case.
    RebuildSocialConnectCards();
}
} // namespace ZuviQuest::UI
