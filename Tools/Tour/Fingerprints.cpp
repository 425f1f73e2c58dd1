/*
 * Compares each picture of the tour with a text fingerprint on disk, or rewrites that fingerprint,
 * as the mode set by Use demands. Record remembers every name it is given, and Stale reports the
 * files whose names are not among them. Stale therefore fits only a whole tour: after a partial
 * one it would list the untaken pictures too, and in Update mode delete their fingerprints.
 */
#include "Tools/Tour/Fingerprints.h"

#include "Engine/Storage/Files.h"
#include "Tests/Support/PictureFingerprint.h"

#include <fmt/format.h>

namespace Testing
{
using namespace Engine;

namespace
{
constexpr std::string_view Ending = ".txt";
constexpr const char* Languages[] = {"en", "id"};
} // namespace

TourFingerprints& TourFingerprints::Get()
{
    static TourFingerprints book;
    return book;
}

void TourFingerprints::Use(std::string folder, Mode mode)
{
    _folder = std::move(folder);
    _mode = mode;
}

std::string TourFingerprints::PathOf(const std::string& name) const
{
    return Files::Combine(_folder, name + std::string(Ending));
}

std::string TourFingerprints::Record(const std::string& name, const Bitmap& picture)
{
    if (_mode == Mode::Off)
        return {};
    // Noted before any check, so that a picture which fails is not also taken for stale.
    _recorded.insert(name);
    const PictureFingerprint taken = PictureFingerprint::Of(picture);
    const std::string path = PathOf(name);
    const auto text = Files::Read(path);
    const auto kept = text ? PictureFingerprint::Parse(*text) : std::nullopt;
    // Without a readable fingerprint this is only a default value, so the code below tests `kept`
    // before it relies on the cell count.
    const auto difference = kept ? taken.Compare(*kept) : PictureFingerprint::Difference{};
    if (_mode == Mode::Update)
    {
        // A picture within the tolerance keeps its fingerprint, so that the change names only the pictures it moved.
        if (kept && difference.Cells == 0)
            return {};
        return Files::Write(path, taken.ToText()) ? "" : fmt::format("{} could not be written", path);
    }
    if (!text)
        return fmt::format("{} has no fingerprint; ./dev tour --update-fingerprints writes it", name);
    if (!kept)
        return fmt::format("{} is not a fingerprint", path);
    if (difference.Cells == 0)
        return {};
    return fmt::format(
        "{} differs from its fingerprint in {} of {} cells, by up to {} of 255, within x {}..{} y {}..{} "
        "from the top left; if that is meant, ./dev tour --update-fingerprints",
        name, difference.Cells, taken.Columns() * taken.Rows(), difference.Largest, difference.Left, difference.Right,
        difference.Top, difference.Bottom);
}

std::vector<std::string> TourFingerprints::Stale()
{
    std::vector<std::string> stale;
    if (_mode == Mode::Off)
        return stale;
    for (const char* language : Languages)
        for (const std::string& path : Files::List(Files::Combine(_folder, language)))
        {
            const std::string file = Files::FileName(path);
            // The ending is tested first, which keeps the subtraction from wrapping on a shorter
            // name. In the "en" folder, "map.txt" loses 4 of its 7 characters and is looked up as
            // "en/map".
            if (!file.ends_with(Ending) ||
                _recorded.contains(fmt::format("{}/{}", language, file.substr(0, file.size() - Ending.size()))))
                continue;
            stale.push_back(path);
            if (_mode == Mode::Update)
                Files::Delete(path);
        }
    return stale;
}
} // namespace Testing
