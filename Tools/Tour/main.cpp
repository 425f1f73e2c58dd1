#include "Tools/Tour/Fingerprints.h"
#include "Tools/Tour/Tour.h"

#include "Tests/Support/ScreenReader.h"

#include <CLI/CLI.hpp>

namespace Testing
{
namespace
{
std::string FolderOf(PibboLanguage language)
{
    return language == PibboLanguage::English ? "en" : "id";
}
} // namespace

Tour::Tour()
{
    Options.Prepare = [] { PibboLocale::SetLanguage(GetParam()); };
}

Sandbox::User& Tour::EnterTown()
{
    Sandbox::User& user = EnterMap();
    ShowTown();
    return user;
}

void Tour::Shot(const std::string& name, double settleSeconds)
{
    RunFor(settleSeconds);
    const std::string picture = fmt::format("{}/{}", FolderOf(GetParam()), name);
    // Names each text that runs past its box, so that a clipped label is found without hunting for it by eye.
    for (const OverflowingText& text : TextsOutOfTheirBoxes())
        fmt::print(stderr, "{}: \"{}\" at {} runs past its box: glyphs {}..{} x {}..{}, box {}..{} x {}..{}\n", picture,
                   text.Text, text.Path, text.Glyphs.Min.x, text.Glyphs.Max.x, text.Glyphs.Min.y, text.Glyphs.Max.y,
                   text.Box.Min.x, text.Box.Max.x, text.Box.Min.y, text.Box.Max.y);
    const std::string fault =
        TourFingerprints::Get().Record(picture, TakePicture(Folders::Resources("../../tour/" + picture + ".png")));
    if (!fault.empty())
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(, Tour, testing::Values(PibboLanguage::English, PibboLanguage::Indonesian),
                         [](const auto& info) { return FolderOf(info.param); });
} // namespace Testing

/// `tour Bag` visits only the stops whose name has "Bag" in it, and `tour 'Bag*/en'` only in English. With
/// `--fingerprints FOLDER` each picture is compared with its fingerprint there, and `--update-fingerprints` writes
/// them instead.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    CLI::App options("Takes a picture of every screen into build/tour.");
    std::string stops;
    std::string folder;
    bool update = false;
    options.add_option("stops", stops, "Only the stops whose name has this in it");
    options.add_option("--fingerprints", folder, "Compare each picture with its fingerprint in this folder");
    options.add_flag("--update-fingerprints", update, "Write the fingerprints instead of comparing them")
        ->needs("--fingerprints");
    CLI11_PARSE(options, argc, argv);

    if (!stops.empty())
        GTEST_FLAG_SET(filter, fmt::format("*{}*", stops));
    using Mode = Testing::TourFingerprints::Mode;
    Testing::TourFingerprints& fingerprints = Testing::TourFingerprints::Get();
    fingerprints.Use(folder, folder.empty() ? Mode::Off : update ? Mode::Update : Mode::Check);
    const int result = RUN_ALL_TESTS();
    if (!stops.empty() || result != 0)
        return result;
    // Only the whole tour knows which pictures it no longer takes.
    const std::vector<std::string> stale = fingerprints.Stale();
    for (const std::string& path : stale)
        fmt::print(stderr, "{} belongs to no picture of the tour{}\n", path, update ? " and is removed" : "");
    return stale.empty() || update ? 0 : 1;
}
