#pragma once

#include "util/VarInfo.h"

class DbfGridTableBase;

/// A numeric column as the variable of a new view: on a fixed scale, and following the global time
/// if it varies. `GenUtils::UpdateVarInfoSecondaryAttribs` completes a list of them.
Plexa::VarInfo VarInfoOfColumn(const DbfGridTableBase& table, int col, int period);
