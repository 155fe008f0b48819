#pragma once

#include <optional>

#include "weights/GalElement.h"

/// Rook neighbours share an edge; for queen neighbours a corner is enough.
enum class Contiguity { rook, queen };

enum class LowerOrders { excluded, included };

/// Neighbours reached in exactly `order` steps and no fewer, or else in at most that many. Lists
/// are in breadth-first order. Nothing when `order` is outside 2..n-1.
std::optional<GalArray> HigherOrderContiguity(int order, const GalArray& first_order,
                                              LowerOrders lower_orders);
