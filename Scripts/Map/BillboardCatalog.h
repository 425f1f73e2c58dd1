#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// Holds the one billboard model that may stand on the map. The scene provides it as a service.
class BillboardCatalog
{
public:
    static constexpr std::string_view ResourceName = "ZuviQuestBillboardCatalog";

    /// Null when the app ships none.
    static const BillboardCatalog* Load() { return FindService<BillboardCatalog>(); }

    /// Makes a new billboard under `parent`. Its root stands on the ground and carries a `BillboardSurface`, whose
    /// poster faces -z. It is 5.2 m wide and 5.05 m high.
    std::function<Node&(Node& parent)> ApprovedTemplate;
};
} // namespace ZuviQuest::Map
