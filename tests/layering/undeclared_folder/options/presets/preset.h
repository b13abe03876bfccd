/*
 * Declares one empty class and includes nothing, so it stands alone.
 */
#pragma once

class TPreset {};
