/*
 * Answers whether a task still runs, from the record all its handles share.
 */
#include "engine/tasks/TaskHandle.h"

#include "engine/tasks/TaskRecord.h"

namespace tuft {

bool TaskHandle::IsRunning() const { return record_ && !record_->ended; }

}  // namespace tuft
