#include "Engine/Storage/Preferences.h"
#include "Scripts/Character/ChibiCharacterProfile.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
using namespace ZuviQuest;
using CharacterRecord = WorldTest;

TEST_F(CharacterRecord, IsStoredPerAccountAndForTheDevice)
{
    const CharacterCreationData record{CharacterGender::Male, "red-vanguard", "Kai", 2};
    record.SaveForWallet("");
    EXPECT_TRUE(Prefs::Current().Keys().empty());

    record.SaveForWallet(" KV1ABC ");
    EXPECT_EQ(Prefs::GetString("ZuviQuest_Wallet_kv1abc"),
              R"({"gender":1,"characterId":"red-vanguard","nickname":"Kai","hairColorIndex":2})");
    EXPECT_EQ(CharacterCreationData::LoadForWallet("kv1abc")->Nickname, "Kai");
    EXPECT_FALSE(CharacterCreationData::Load());

    record.Save();
    EXPECT_EQ(CharacterCreationData::Load()->Gender, CharacterGender::Male);
    CharacterCreationData::DeleteSave();
    EXPECT_FALSE(CharacterCreationData::HasSavedData());
}

TEST_F(CharacterRecord, AnUnreadableOneIsPresentButLoadsAsNone)
{
    for (const char* stored : {"", "{", "null"})
    {
        Prefs::SetString("ZuviQuest_Wallet_a", stored);
        EXPECT_TRUE(CharacterCreationData::HasWalletData("a"));
        EXPECT_FALSE(CharacterCreationData::LoadForWallet("a")) << stored;
    }
}

TEST_F(CharacterRecord, NicknamesAreCheckedOnceTrimmed)
{
    for (const char* name : {" Zoë_7 x ", "abc", "12345678901234567890"})
        EXPECT_TRUE(CharacterCreationData::IsValidNickname(name)) << name;
    for (const char* name : {"", " ab ", "123456789012345678901", "a.b.c"})
        EXPECT_FALSE(CharacterCreationData::IsValidNickname(name)) << name;
    EXPECT_TRUE(CharacterCreationData::IsValidNickname(CharacterCreationData::GenerateRandomName()));
}

TEST(ChibiPresets, AnUnknownOneFallsBackByGender)
{
    EXPECT_EQ(ChibiCharacterProfile::GetById(" KID-GIRL ", CharacterGender::Male).DisplayName, "BERRY");
    EXPECT_EQ(ChibiCharacterProfile::GetById("dragon", CharacterGender::Male).Id, "classic-male");
    EXPECT_EQ(ChibiCharacterProfile::GetIdForCatalogIndex(4), "red-vanguard");
    EXPECT_EQ(ChibiCharacterProfile::GetIdForCatalogIndex(6), "classic-female");
    EXPECT_EQ(ChibiCharacterProfile::GetIdForCatalogIndex(-1, CharacterGender::Male), "classic-male");
}
} // namespace Testing
