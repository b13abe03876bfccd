#pragma once

#include "app/gui_util/TFileChooser.h"

// A save dialog for a constraint file (*.ctr) that opens at the current file.
TFileRequest ConstraintFileRequest(const QString& title, const QString& currentPath);
