#pragma once

#include "widgets/tabs/tab.h"
