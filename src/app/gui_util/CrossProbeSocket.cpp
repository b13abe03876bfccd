/*
 * Checks for the variable, then runs two commands in the transcript; the && keeps the greeting
 * from being sent after a failed qsmr_socket_init.
 */
#include "app/gui_util/CrossProbeSocket.h"

#include "app/gui_util/tcleval.h"
#include "engine/api/zorovure.h"

bool InitCrossProbeSocket() {
    if (!get_global_string("comm_socket")) {
        util_printf("%s",
                    "Error: The cross-probe link needs the variable comm_socket (host:port or port).\n");
        return false;
    }
    return ExecuteCommand(QStringLiteral("qsmr_socket_init"), false) &&
           ExecuteCommand(QStringLiteral("qsmr_send_msg $qsmr_socket \"Connected to Halvaro\""), false);
}
