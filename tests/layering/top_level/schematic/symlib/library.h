#pragma once

#include "schematic/TViewer.h"
