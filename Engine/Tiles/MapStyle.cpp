/*
 * Chooses colours, heights and widths for map features by looking up their class in constant
 * tables. The layer is checked first where it matters, and a class without a rule gives null. The
 * pointers handed out lead into these tables, so they stay valid and nobody frees them.
 */
#include "Engine/Tiles/MapStyle.h"

#include <algorithm>
#include <array>

namespace Engine::Tiles
{
namespace
{
// Each coat lies 0.012 above the one before, so where areas overlap the later one in this list
// shows: paving covers water, and water covers grass.
constexpr Paint Downtown{Color::Hex(0xE9E8CC), 0.012f};
constexpr Paint Campus{Color::Hex(0xF3E6BC), 0.024f};
constexpr Paint Grass{Color::Hex(0x9BDC86), 0.036f};
constexpr Paint Wood{Color::Hex(0x78CB7C), 0.048f};
constexpr Paint Sand{Color::Hex(0xF5F0C4), 0.060f};
constexpr Paint Pitch{Color::Hex(0x7DD6A8), 0.072f};
constexpr Paint Water{Color::Hex(0x74CFF0), 0.084f};
constexpr Paint Paving{Color::Hex(0xF6E2BE), 0.096f};

// Ways go down from their mesh's origin instead. A highway covers asphalt, asphalt covers the kerb
// at -0.036, and the kerb covers rails and footways.
constexpr Paint Footway{Paving.Color, -0.066f};
constexpr Paint Rails{Color::Hex(0xB3A5A8), -0.050f};
constexpr Paint Asphalt{Color::Hex(0x9AA9C0), -0.024f};
constexpr Paint Highway{Color::Hex(0x8695B2), -0.012f};

template <class T>
struct Rule
{
    std::string_view Class;
    T Style;
};

constexpr Rule<Paint> AreaRules[] = {
    {"commercial", Downtown}, {"retail", Downtown}, {"industrial", Downtown}, {"bus_station", Downtown},
    {"railway", Downtown},    {"school", Campus},   {"university", Campus},   {"college", Campus},
    {"kindergarten", Campus}, {"hospital", Campus}, {"grass", Grass},         {"cemetery", Grass},
    {"farmland", Grass},      {"zoo", Grass},       {"wood", Wood},           {"wetland", Wood},
    {"sand", Sand},           {"playground", Sand}, {"pitch", Pitch},         {"stadium", Pitch},
    {"pedestrian", Paving},   {"path", Paving},     {"pier", Paving},
};

// Width, surface, kerb width and centre line, in that order. What is left out means no kerb and no
// line.
constexpr Rule<WayStyle> RoadRules[] = {
    {"path", {2.2f, Footway}},
    {"service", {3.6f, Asphalt, 0.6f}},
    {"minor", {6, Asphalt, 1.4f, true}},
    {"tertiary", {7.5f, Asphalt, 1.5f, true}},
    {"secondary", {9, Asphalt, 1.6f, true}},
    {"primary", {10.5f, Asphalt, 1.8f, true}},
    {"trunk", {11, Highway, 1, true}},
    {"motorway", {12, Highway, 1, true}},
    {"raceway", {9, Asphalt, 1}},
    {"busway", {5, Asphalt, 0.6f}},
    {"pedestrian", {4, Footway}},
    {"track", {2.8f, Footway}},
    {"pier", {3, Footway}},
    {"rail", {2.4f, Rails}},
    {"transit", {2.4f, Rails}},
};

constexpr Rule<WayStyle> StreamRules[] = {
    {"river", {10, Water}}, {"canal", {6, Water}}, {"stream", {2.5f, Water}}, {"drain", {1.5f, Water}}};

constexpr BuildingStyle BuildingStyles[] = {
    {Color::Hex(0xFFE9C6), Color::Hex(0xF59A86)}, {Color::Hex(0xFFD6CC), Color::Hex(0xEE8F9E)},
    {Color::Hex(0xD2EAFF), Color::Hex(0x82B8EC)}, {Color::Hex(0xFFF0B0), Color::Hex(0xF7BE66)},
    {Color::Hex(0xD2F5E0), Color::Hex(0x6CCBB8)}, {Color::Hex(0xE8DAFF), Color::Hex(0xB3A0E8)},
    {Color::Hex(0xFFF0E0), Color::Hex(0xF4A97C)},
};

// Compares the whole class name, case included, and takes the first match.
template <class T, size_t Count>
const T* Match(const Rule<T> (&rules)[Count], const Feature& feature)
{
    const auto rule = std::ranges::find(rules, feature.Class, &Rule<T>::Class);
    return rule == std::end(rules) ? nullptr : &rule->Style;
}
} // namespace

const Paint* Style::OfArea(const Feature& feature)
{
    // Everything in the water layer is water, whatever its class. Other layers go by class alone.
    return feature.Layer == Layer::Water ? &Water : Match(AreaRules, feature);
}

const WayStyle* Style::OfRoad(const Feature& feature)
{
    // The layer must be tested because "path", "pedestrian" and "pier" are in the area table too:
    // a path is a 2.2 m strip here but paving there.
    return feature.Layer == Layer::Transportation ? Match(RoadRules, feature) : nullptr;
}

const WayStyle* Style::OfStream(const Feature& feature)
{
    return feature.Layer == Layer::Waterway ? Match(StreamRules, feature) : nullptr;
}

BuildingStyle Style::OfBuilding(uint32_t choice)
{
    // The remainder keeps any number inside the table: with seven schemes, 9 picks index 2.
    return BuildingStyles[choice % std::size(BuildingStyles)];
}
} // namespace Engine::Tiles
