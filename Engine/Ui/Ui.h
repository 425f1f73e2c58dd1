#pragma once

// Everything that a screen's source file needs. Start with Builders.h. Headers should forward-declare instead.

#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/Builders.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Effects.h"
#include "Engine/Ui/Fitters.h"
#include "Engine/Ui/PointerRouter.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/RectClip.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/StackLayout.h"
#include "Engine/Ui/TextInput.h"
#include "Engine/Ui/Toggle.h"
#include "Engine/Ui/UiLabel.h"
