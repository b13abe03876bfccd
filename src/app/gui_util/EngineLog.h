#pragma once

// Hands one text (character 0) or one character to the engine's log handler;
// nothing when the engine keeps no log.
void WriteEngineLog(int character, const char* text);
