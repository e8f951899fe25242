// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The biorhythm arithmetic, free of any window toolkit.
#include "chart.h"
#include "curve_table.h"
#include "cycle.h"
#include "cycle_history.h"
#include "dates.h"
#include "day_model.h"
#include "error.h"
#include "numbers.h"
#include "pair.h"
#include "scan.h"
#include "year.h"
