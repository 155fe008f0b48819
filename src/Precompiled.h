#pragma once

// Compiled once and given to every source file, for speed alone: a file still includes what it
// uses. Nothing of our own belongs here, or each edit of it would rebuild everything.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/grid.h>
#include <wx/wx.h>
#include <wx/xrc/xmlres.h>
