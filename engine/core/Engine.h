#pragma once

// Everything a screen needs from the engine core in one include.
#include "engine/core/Actions.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Node.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/WebView.h"
