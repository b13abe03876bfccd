#pragma once

#include "app/mainwin/frame.h"
