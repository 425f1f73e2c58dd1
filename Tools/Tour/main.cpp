#include "Tools/Tour/Tour.h"

#include "Tests/Support/ScreenReader.h"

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
    // Names each text that runs past its box, so that a clipped label is found without hunting for it by eye.
    for (const OverflowingText& text : TextsOutOfTheirBoxes())
        fmt::print(stderr, "{}/{}: \"{}\" at {} runs past its box: glyphs {}..{} x {}..{}, box {}..{} x {}..{}\n",
                   FolderOf(GetParam()), name, text.Text, text.Path, text.Glyphs.Min.x, text.Glyphs.Max.x,
                   text.Glyphs.Min.y, text.Glyphs.Max.y, text.Box.Min.x, text.Box.Max.x, text.Box.Min.y,
                   text.Box.Max.y);
    TakePicture(Folders::Resources(fmt::format("../../tour/{}/{}.png", FolderOf(GetParam()), name)));
}

INSTANTIATE_TEST_SUITE_P(, Tour, testing::Values(PibboLanguage::English, PibboLanguage::Indonesian),
                         [](const auto& info) { return FolderOf(info.param); });
} // namespace Testing

/// `tour Bag` visits only the stops whose name has "Bag" in it, and `tour 'Bag*/en'` only in English.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (argc > 1)
        GTEST_FLAG_SET(filter, fmt::format("*{}*", argv[1]));
    return RUN_ALL_TESTS();
}
