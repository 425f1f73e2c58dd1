#include "Engine/Core/Object.h"

#include "Engine/Core/Services.h"

#include <stdexcept>

namespace Engine
{
void ThrowEmptyRef(const std::type_info& pointerType)
{
    throw std::logic_error("An empty handle was used: " + TypeName(pointerType));
}
} // namespace Engine
