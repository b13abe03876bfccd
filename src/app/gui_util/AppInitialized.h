#pragma once

// TRUE from the end of the start-up checks until the application ends; the
// engine's output reaches the transcript only meanwhile.
bool IsAppInitialized();
void SetAppInitialized(bool initialized);
