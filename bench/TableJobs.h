#pragma once

#include "bench/Jobs.h"

/// Opens the polygons, and parses every number.
Trial ReadShapefile(const Inputs& inputs);
Trial ReadCsv(const Inputs& inputs);
/// Replaces the values of one column, and saves the table.
Trial SaveTable(const Inputs& inputs);
Trial SortTable(const Inputs& inputs);
/// Brings one column of the table's own file in again, matched by ID.
Trial MergeByKey(const Inputs& inputs);
