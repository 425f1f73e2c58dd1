#pragma once

#include "Scripts/Core/PibboLocale.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
/// A stop of the tour is written like a journey, and runs once in English and once in Indonesian:
///
///     TEST_P(Tour, Bag)
///     {
///         EnterTown();
///         Tap(T("Wardrobe", "Lemari"));
///         Shot("bag-wardrobe");
///     }
class Tour : public Journey, public testing::WithParamInterface<PibboLanguage>
{
protected:
    Tour();

    /// Signs in and stands on the map, with its streets and buildings.
    Sandbox::User& EnterTown();
    /// Lets the animations come to rest, then writes build/tour/LANGUAGE/NAME.png.
    void Shot(const std::string& name, double settleSeconds = 0.7);
};
} // namespace Testing
