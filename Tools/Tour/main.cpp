#include "Tools/Tour/Tour.h"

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
