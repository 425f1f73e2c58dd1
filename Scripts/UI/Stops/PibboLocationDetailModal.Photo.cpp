// The place's photo: resolved against the two media hosts, loaded once per address and run, cropped and faded in.

#include "Scripts/UI/Stops/PibboLocationDetailModal.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Jobs.h"
#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
/// Scheme and host of the game server, from the setting or else from the REST base.
std::string ApiOrigin()
{
    // Trailing slashes go because ResolvePhotoUrl appends a path that begins with one.
    if (std::string origin = Settings::Text("points.photoOrigin"); !origin.empty())
        return Text::TrimEnd(origin, "/");
    const std::optional<Url> api = Url::Parse(Settings::Text("api.baseUrl"));
    return api ? api->Origin() : "";
}
} // namespace

// A full web address is kept, "/a.jpg" is put after the game server's origin, and "a.jpg" after
// the portal base, which is joined as it stands, without a separator.
std::string PibboLocationDetailModal::ResolvePhotoUrl(std::string_view raw)
{
    const std::string address = Text::Trim(raw);
    // Lower case serves the scheme test alone; the address keeps its case, since paths may depend
    // on it.
    const std::string lower = Text::ToLower(address);
    if (lower.starts_with("http://") || lower.starts_with("https://"))
        return address;
    if (address.starts_with('/'))
        return ApiOrigin() + address;
    return Settings::Text("web.portalBase") + address;
}

Rect PibboLocationDetailModal::PhotoUvRect(int width, int height)
{
    const float aspect = float(width) / float(std::max(height, 1));
    if (aspect > PhotoAspect)
        return {(1 - PhotoAspect / aspect) / 2, 0, PhotoAspect / aspect, 1};
    return {0, (1 - aspect / PhotoAspect) / 2, 1, aspect / PhotoAspect};
}

// Only decoded pictures enter the cache, so a failed address is requested again the next time a
// card asks for it.
Routine<> PibboLocationDetailModal::LoadLocationPhotoRoutine(std::string url)
{
    auto& cache = Static<PhotoCache>().Textures;
    if (const auto cached = cache.find(url); cached != cache.end())
    {
        ApplyLoadedPhoto(cached->second);
        co_return;
    }
    HttpResponse response = co_await Http::Send({.Url = url, .TimeoutSeconds = PhotoTimeoutSeconds});
    std::optional<Bitmap> picture;
    // Decoding runs as a job so that a large picture does not hold up the frame; the bytes are
    // moved into it rather than copied.
    if (response.IsSuccess())
        picture = co_await RunJob([bytes = std::move(response.Body)] { return Bitmap::Decode(bytes); });
    // The card may have closed during the download or the decoding, so its widgets are tested
    // again before use.
    if (!_photo)
        co_return;
    // The fallback art stays in view, and the status line changes to what a place without a photo
    // shows.
    if (!picture || picture->IsEmpty())
    {
        if (_photoStatus)
            _photoStatus->SetText(T("PibboGo Verified Location", "Lokasi Terverifikasi PibboGo"));
        co_return;
    }
    // Cleared whole rather than one at a time: a card that shows a texture keeps its own hold on it.
    if (cache.size() >= PhotoCacheLimit)
        cache.clear();
    const TexturePtr texture = Texture::Create(std::move(*picture), {.Name = "LocationPhoto"});
    cache[url] = texture;
    ApplyLoadedPhoto(texture);
}

void PibboLocationDetailModal::ApplyLoadedPhoto(const std::shared_ptr<Texture>& texture)
{
    if (!_photo || !texture)
        return;
    // The card's own hold, which keeps the texture alive when the cache is cleared.
    _shownPhoto = texture;
    _photo->SetTexture(texture);
    _photo->SetUvRect(PhotoUvRect(texture->Width(), texture->Height()));
    if (_photoStatus)
        Ui::SetActive(*_photoStatus, false);
    Start(FadePhotoIn());
}

Routine<> PibboLocationDetailModal::FadePhotoIn()
{
    for (float t = 0; _photoFade; t += Time::UnscaledDelta())
    {
        // Sets exactly 1 at the end, because frame steps seldom land on the full duration.
        if (t >= PhotoFadeSeconds)
        {
            _photoFade->SetAlpha(1);
            co_return;
        }
        _photoFade->SetAlpha(PibboSpringMotion::EaseSilk(t / PhotoFadeSeconds));
        co_await NextFrame();
    }
}
} // namespace ZuviQuest::UI
