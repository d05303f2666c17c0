#pragma once
// Everything a component needs to run tasks: Routine, Wait and TaskHandle.
#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/Wait.h"
