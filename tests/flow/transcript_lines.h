#pragma once

#include <QStringList>

// The lines of the running frame's transcript.
QStringList TranscriptLines();
