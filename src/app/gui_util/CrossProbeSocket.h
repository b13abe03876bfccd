#pragma once

// Opens the link to the outside cross-probe tool named by the engine variable
// comm_socket and greets it with "Connected to Halvaro"; both commands run
// in the transcript, so a refused or failed connection shows its "Error: "
// line there. Without comm_socket an error line says so. TRUE when the
// greeting was sent.
bool InitCrossProbeSocket();
