/*
 * Keeps a node's local pose and derives its world matrix and rotation lazily. A changed pose marks
 * the subtree stale and notifies the node's components; the next read of WorldMatrix refreshes the
 * stale ancestors first, then the node.
 */
#include "Engine/Scene/Node.h"

namespace Engine
{
Node& Node::SetLocalPosition(Vec3 position)
{
    if (std::exchange(_localPosition, position) == position)
        return *this;
    _isPosed = true;
    return LocalTransformChanged();
}

Node& Node::SetLocalRotation(Quat rotation)
{
    if (std::exchange(_localRotation, rotation) == rotation)
        return *this;
    _isPosed = true;
    return LocalTransformChanged();
}

Node& Node::SetLocalScale(Vec3 scale)
{
    if (std::exchange(_localScale, scale) == scale)
        return *this;
    _isPosed = true;
    return LocalTransformChanged();
}

Node& Node::SetPosition(Vec3 position)
{
    return SetLocalPosition(_parent->InverseTransformPoint(position));
}

Node& Node::SetRotation(Quat rotation)
{
    return SetLocalRotation(glm::normalize(Inverse(_parent->Rotation()) * rotation));
}

Node& Node::LocalTransformChanged()
{
    // Stale before the notice, so that a hook reading the world matrix gets the new pose.
    InvalidateWorldTransform();
    Notify(Component::LocalTransformChanged);
    return *this;
}

void Node::InvalidateWorldTransform()
{
    // Below a stale node everything is stale already.
    if (std::exchange(_isWorldStale, true))
        return;
    // Told only on turning stale: further moves stay silent here until the matrix has been read
    // again.
    if (_isWorldWatched)
        Notify(Component::WorldTransformChanged);
    for (const auto& child : _children)
        child->InvalidateWorldTransform();
}

const Mat4& Node::WorldMatrix() const
{
    if (std::exchange(_isWorldStale, false) && _parent)
    {
        _worldMatrix = _parent->WorldMatrix() * Compose(_localPosition, _localRotation, _localScale);
        // The parent's field can be read directly, as the WorldMatrix call above has just brought
        // it up to date.
        _worldRotation = _parent->_worldRotation * _localRotation;
    }
    return _worldMatrix;
}

Quat Node::Rotation() const
{
    WorldMatrix();
    return _worldRotation;
}

Vec3 Node::WorldScale() const
{
    const Mat4& matrix = WorldMatrix();
    return {Dot(Vec3(matrix[0]), Right()), Dot(Vec3(matrix[1]), Up()), Dot(Vec3(matrix[2]), Forward())};
}

Vec3 Node::InverseTransformPoint(Vec3 world) const
{
    if (!_parent)
        return world;
    // The ancestors are undone first, then position, rotation and scale. At x position 1 with
    // scale 2, unrotated and under a parentless node, world x 5 gives (5 - 1) / 2 = 2. An axis
    // scaled to 0 gives 0 instead of dividing.
    Vec3 local = Inverse(_localRotation) * (_parent->InverseTransformPoint(world) - _localPosition);
    for (int axis = 0; axis < 3; ++axis)
        local[axis] = _localScale[axis] == 0 ? 0 : local[axis] / _localScale[axis];
    return local;
}
} // namespace Engine
