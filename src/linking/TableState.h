#pragma once

#include "util/Observable.h"

/// Announces that a column of the table was added, deleted or moved.
class TableState : public Observable<TableState> {
 private:
  ~TableState() override = default;
};

using TableStateObserver = Observer<TableState>;
