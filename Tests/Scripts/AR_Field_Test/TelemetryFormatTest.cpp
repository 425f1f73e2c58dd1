/*
 * Pins down the exact text of telemetry rows and numbers, then three static rules of the
 * field-test wizard: which step follows, when a location is ready and what a session id looks
 * like. No world or AR session is started; the row is a local object and the wizard's functions
 * are called directly. Expected strings are compared character by character, so a change of number
 * format fails here.
 */
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"
#include "Scripts/AR_Field_Test/Operator/PoseCsvRow.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace
{
using namespace ZuviQuest::ARRaid::Phase0;

TEST(PoseCsvRow, FormatsEachKindAndGrowsWithoutLosingTheRow)
{
    PoseCsvRow row;
    row.Append(std::numeric_limits<float>::quiet_NaN());
    row.Append(0.1f);
    row.Append(1e-5f);
    row.Append(std::int64_t{-42});
    row.Append(true);
    row.AppendQuoted("say \"hi\"");
    row.Append(std::string_view("none"));
    // Inside the quoted field the quotes are doubled, while the plain string goes in bare. The
    // float 1e-5 gets a capital E and a two-digit exponent.
    EXPECT_EQ(row.Text(), "NaN,0.1,1E-05,-42,True,\"say \"\"hi\"\"\",none");

    row.Reset();
    for (int field = 0; field < 49; ++field)
        row.Append(123456.789f);
    // Reset also clears the count: without it the seven earlier fields would make this 56. Commas
    // stand only between fields, hence 48 for 49 fields.
    EXPECT_EQ(row.FieldCount(), 49);
    EXPECT_EQ(std::count(row.Text().begin(), row.Text().end(), ','), 48);
    const std::string longText(5000, 'x');
    row.AppendQuoted(longText);
    EXPECT_GE(row.Capacity(), row.Text().size());
    // The closing quote is the last thing written, so finding it shows that the 5000 characters
    // were not cut off.
    EXPECT_TRUE(row.Text().ends_with("x\""));
    std::ostringstream out;
    row.WriteTo(out);
    EXPECT_EQ(out.str().back(), '\n');
}

TEST(TelemetryFormats, FixedFourAndRoundTripStayInvariant)
{
    EXPECT_EQ(FixedFour(0.f), "0.0000");
    EXPECT_EQ(FixedFour(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(FixedFour(-1.5f), "-1.5000");
    EXPECT_EQ(RoundTrip(0.2f), "0.2");
    EXPECT_EQ(RoundTrip(1e20f), "1E+20");
    EXPECT_EQ(Quoted(""), "\"\"");
}

TEST(FieldTestWizard, StepsFollowTheProfile)
{
    // From step 0 field_portal goes straight to 6, and near_reference jumps from 5 to 10. Step 10
    // leads to itself.
    const struct
    {
        std::string_view Profile;
        int From, To;
    } cases[] = {{"field_portal", 0, 6}, {"near_reference", 0, 1}, {"near_reference", 5, 10},
                 {"field_portal", 5, 6}, {"field_portal", 9, 10},  {"field_portal", 10, 10}};
    for (const auto& each : cases)
        EXPECT_EQ(ARFieldTestWizard::NextStepFor(each.Profile, each.From), each.To) << each.Profile << each.From;
}

TEST(FieldTestWizard, ALocationIsReadyOnlyForAKnownProfileAndAPlausibleHeight)
{
    // Ground accepts 0 but not 0.5, while a balcony accepts 1 to 20 with both ends included. NaN
    // must be refused too, although it compares false with both limits.
    EXPECT_TRUE(ARFieldTestWizard::IsLocationReady("field_portal", "ground", 0));
    EXPECT_FALSE(ARFieldTestWizard::IsLocationReady("field_portal", "ground", 0.5f));
    EXPECT_TRUE(ARFieldTestWizard::IsLocationReady("near_reference", "balcony", 1));
    EXPECT_TRUE(ARFieldTestWizard::IsLocationReady("near_reference", "balcony", 20));
    EXPECT_FALSE(ARFieldTestWizard::IsLocationReady("near_reference", "balcony", 20.5f));
    EXPECT_FALSE(ARFieldTestWizard::IsLocationReady("near_reference", "balcony", std::nanf("")));
    EXPECT_FALSE(ARFieldTestWizard::IsLocationReady("", "ground", 0));
    EXPECT_FALSE(ARFieldTestWizard::IsLocationReady("field_portal", "", 0));
}

TEST(FieldTestWizard, SessionIdsMustMatchTheWholePattern)
{
    // The hexadecimal tail must be lower case, and the match is anchored at both ends, so neither
    // a path in front nor an extension behind gets through.
    EXPECT_TRUE(ARFieldTestWizard::IsSessionId("wizard-20260101-120000-0a1b2c3d"));
    EXPECT_FALSE(ARFieldTestWizard::IsSessionId("wizard-20260101-120000-0A1B2C3D"));
    EXPECT_FALSE(ARFieldTestWizard::IsSessionId("../wizard-20260101-120000-0a1b2c3d"));
    EXPECT_FALSE(ARFieldTestWizard::IsSessionId("wizard-20260101-120000-0a1b2c3d.json"));
}
} // namespace
