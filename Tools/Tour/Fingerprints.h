#pragma once

#include "Engine/Render/Bitmap.h"

#include <set>
#include <string>
#include <vector>

namespace Testing
{
/// The fingerprints of the tour's pictures, kept in the repository as FOLDER/LANGUAGE/NAME.txt, so that a change which
/// alters a picture shows in the tour and updates the fingerprint in the same commit.
class TourFingerprints
{
public:
    enum class Mode
    {
        Off,    ///< Pictures only.
        Check,  ///< A picture that differs from its fingerprint, or has none, fails its stop.
        Update, ///< Writes the fingerprint of every picture that differs from its own, or has none.
    };

    /// The one book of the running tour.
    static TourFingerprints& Get();

    void Use(std::string folder, Mode mode);
    /// Checks or writes the fingerprint of the picture named like "en/map"; what is wrong with it, or empty.
    std::string Record(const std::string& name, const Engine::Bitmap& picture);
    /// After the whole tour: the fingerprints of pictures it no longer takes, which `Update` also removes. Nothing
    /// when the book is off.
    std::vector<std::string> Stale();

private:
    std::string PathOf(const std::string& name) const;

    std::string _folder;
    Mode _mode = Mode::Off;
    std::set<std::string> _recorded;
};
} // namespace Testing
