#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../src/Precompiled.h"
#include "support/Printers.h"
