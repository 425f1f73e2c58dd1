#pragma once

// Everything that a screen's source file needs. Start with Widgets.h and Modal.h.

#include "Engine/Ui/Ui.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/UI/Toolkit/Modal.h"
#include "Scripts/UI/Toolkit/PibboAssets.h"
#include "Scripts/UI/Toolkit/PibboButtonBounce.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Scripts/UI/Toolkit/PibboSpringMotion.h"
#include "Scripts/UI/Toolkit/Theme.h"
#include "Scripts/UI/Toolkit/UiSprites.h"
#include "Scripts/UI/Toolkit/Widgets.h"
