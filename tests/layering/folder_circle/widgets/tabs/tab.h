#pragma once

#include "widgets/lists/list.h"
