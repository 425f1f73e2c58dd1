#include "Scripts/Core/PibboUsernameRegistry.h"

#include "Engine/Storage/Preferences.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
using Registry = PibboUsernameRegistry;
using UsernameRegistryTest = Journey;

std::string Verdict(std::string_view name, std::string_view owner = {})
{
    std::string error, ok;
    const bool isValid = Registry::Validate(name, owner, error, ok);
    EXPECT_EQ(isValid, error.empty());
    return error + ok;
}

TEST_F(UsernameRegistryTest, NamesTheFirstRuleThatIsBroken)
{
    Prefs::SetString(Registry::PrefDeviceOwnerKey, "dev_000000004e5f");
    for (const auto& [name, verdict] : std::vector<std::pair<std::string, std::string>>{
             {" \t", "Character name cannot be empty"},
             {" Bo ", "Minimum 3 characters (2/3)"},
             {"🦊", "Minimum 3 characters (2/3)"},
             {std::string(19, 'x'), "Maximum 18 characters"},
             {"Red  Fox-", "No consecutive spaces allowed"},
             {"Réd  Fox", "Use only A-Z, 0-9, space, or _"},
             {"___", "Name is too short after normalization"},
             {"Adm1n_Fox", "Reserved name blocked ('admin')"},
             {"He1p de5k", "Reserved name blocked ('helpdesk')"},
             {"8iboExpl0r3r", "'8iboExpl0r3r' is already taken or too similar to 'BiboExplorer'!"},
             {std::string(18, 'x'), "Unique name available  •  ID #4E5F"},
         })
        EXPECT_EQ(Verdict(name), verdict);
}

TEST_F(UsernameRegistryTest, AnOwnerHoldsOneNameAcrossRestarts)
{
    std::string error;
    ASSERT_TRUE(Registry::Claim(" Red Fox ", "", error));
    Restart();
    EXPECT_TRUE(Verdict("Red Fox").starts_with("Unique"));
    EXPECT_FALSE(Registry::Claim("r3d_f0x", "kv1other", error));
    EXPECT_EQ(error, "'r3d_f0x' is already taken or too similar to 'Red Fox'!");

    ASSERT_TRUE(Registry::Claim("Blue Jay", "", error));
    EXPECT_TRUE(Verdict("Red Fox", "kv1other").starts_with("Unique"));
}

TEST_F(UsernameRegistryTest, ReadsTheStoredFormAndStartsAfreshFromACorruptOne)
{
    Prefs::SetString(Registry::PrefRegistryKey,
                     R"({"Claims":[{"DisplayName":"Owl","CanonicalKey":"owi","OwnerId":"KV1A","ClaimedAtUnix":5}]})");
    Restart();
    EXPECT_TRUE(Verdict("Owl", " kv1a ").starts_with("Unique"));
    EXPECT_TRUE(Verdict("Owl").ends_with("'Owl'!"));

    Prefs::SetString(Registry::PrefRegistryKey, "{broken");
    Restart();
    EXPECT_TRUE(Verdict("Owl").starts_with("Unique"));
    EXPECT_TRUE(Verdict("KuroDriver").ends_with("'KuroDriver'!"));
}
} // namespace
} // namespace Testing
