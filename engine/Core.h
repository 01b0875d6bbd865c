#pragma once
// The engine's core with its routines and reactive values in one include, for game code. It sits
// above engine/core, engine/routine and engine/rx, so none of them includes it.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Owner.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Rx.h"
