#pragma once

// The engine's part in ending the program on a signal.

#ifdef __cplusplus
extern "C" {
#endif

/* For a program that ends on a signal (it cannot wait for the running
   command): kills the running tools with what they started and removes the
   engine's scratch folder. */
void zorovure_end_on_signal(void);

#ifdef __cplusplus
}
#endif
