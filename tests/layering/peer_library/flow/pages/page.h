#pragma once

#include "constraints/record.h"
