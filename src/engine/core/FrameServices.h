#pragma once
// Interfaces through which the frame loop drives the engine's services; each service module
// provides the implementation and the Engine calls it at its place in the frame.

#include <memory>

namespace tuft {

class GameObject;
class Component;

// The coroutine task runner (engine/tasks).
class TaskScheduler {
 public:
  virtual ~TaskScheduler() = default;
  virtual void ResumeFixedStep() = 0;   // physics-step waits
  virtual void ResumeFrame() = 0;       // seconds, real seconds, next frame, other tasks
  virtual void ResumeEndOfFrame() = 0;  // end-of-frame waits
  // The object was deactivated or is being destroyed: end every task hosted on its components.
  virtual void StopTasksOf(const GameObject& object) = 0;
  virtual void StopTasksOfHost(const Component& host) = 0;
  virtual void StopEverything() = 0;
};

// Made by the task module; the Engine owns the result.
std::unique_ptr<TaskScheduler> CreateTaskScheduler();

// The physics world (engine/physics), when a scene has one.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  // One fixed step of dt seconds, then the trigger and collision callbacks it found.
  virtual void Step(float dt) = 0;
  // After the fixed steps: the pointer's touches on colliders (OnMouseDown).
  virtual void DispatchPointerTouches() = 0;
};

// Routes the pointer to the interface right after input, before anything else reads it, so a
// press on a button never reaches the field or a collider (engine/ui).
class PointerRouter {
 public:
  virtual ~PointerRouter() = default;
  virtual void RoutePointer() = 0;
};

// Draws the frame (engine/backend); absent in runs that draw nothing.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Render() = 0;
};

}  // namespace tuft
