#pragma once

#include "../../app/gui_util/helper.h"
