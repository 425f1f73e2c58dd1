#pragma once

// Everything that the author of a component needs.
#include "Engine/Core/Color.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scope.h"
#include "Engine/Core/Services.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Routine.h"
#include "Engine/Scene/Singleton.h"
#include "Engine/Scene/World.h"
