#pragma once
// The window system's controls in one include.

#include "Platform/Controls/Application.h"
#include "Platform/Controls/ControlProperties.h"
#include "Platform/Controls/CustomControl.h"
#include "Platform/Controls/Form.h"
#include "Platform/Controls/GraphicControl.h"
#include "Platform/Controls/Registration.h"
#include "Platform/Controls/Screen.h"
#include "Platform/Controls/Timer.h"
