/*
 * Looks up the absorbing plane by id on each call, so no pointer to it is kept.
 */
#include "Scripts/AR_Field_Test/Session/ARPlane.h"

#include "Scripts/AR_Field_Test/Session/ARPlaneManager.h"

namespace ZuviQuest::ARRaid::Phase0
{
ARPlane* ARPlane::SubsumedBy() const
{
    if (!_data.SubsumedBy.IsValid() || !_manager)
        return nullptr;
    return _manager->GetPlane(_data.SubsumedBy);
}
} // namespace ZuviQuest::ARRaid::Phase0
