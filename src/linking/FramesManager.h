#pragma once

#include "util/Observable.h"

/// The open windows of a project, which close with it. Notifying them announces that the table's
/// current period has changed.
class FramesManager : public Observable<FramesManager> {
 private:
  ~FramesManager() override = default;
};

using FramesManagerObserver = Observer<FramesManager>;
