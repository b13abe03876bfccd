#pragma once

// The engine's C interface: what the front end calls and registers.

#ifdef __cplusplus
extern "C" {
#endif

// One of the four version fields "FileVersion", "ProductVersion", "SpecialBuild"
// and "Comments"; NULL for any other key.
const char* vorta_get_version_field(const char* key);

#ifdef __cplusplus
}
#endif
