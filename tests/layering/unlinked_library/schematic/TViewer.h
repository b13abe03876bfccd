#pragma once

#include "flow/bar/TFlowBar.h"
