#pragma once

#include "Engine/Render/Sprite.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Data
{
/// What each pet species looks like, by its exact definition code.
struct PetVisualCatalog
{
    static constexpr auto CityCatCode = "KUCING_KAMPUNG_BATAM";
    static constexpr auto CityCatPortrait = "Pets/KucingKampungBatamPortrait";

    static bool Has3DModel(std::string_view code) { return code == CityCatCode; }
    /// Empty, and null, for a species without a portrait.
    static std::string PortraitResourcePath(std::string_view code)
    {
        return code == CityCatCode ? CityCatPortrait : "";
    }
    static SpritePtr PortraitFor(std::string_view code)
    {
        const std::string path = PortraitResourcePath(code);
        return path.empty() ? nullptr : Sprite::Load(path);
    }
};
} // namespace ZuviQuest::Data
