/*
 * Parses and checks the optional zoom before storing it, so a refused value changes neither the
 * schematic nor the settings.
 */
#include "schematic/settings/TSchMaxZoomCommand.h"

#include "app/gui_util/ValueText.h"
#include "engine/api/zorovure.h"
#include "options/TSchViewOpts.h"

void TSchMaxZoomCommand::Run(int argc, char** argv) const {
    if (argc != 1 && argc != 2)
        return;
    if (argc == 2) {
        float zoom = 0;
        // A zoom of 0 or less would leave the schematic nothing to show.
        if (!TextToFloat(QString::fromUtf8(argv[1]), zoom) || zoom <= 0) {
            util_printf("Error: Invalid new maximum zoom: %s\n", argv[1]);
            return;
        }
        if (m_schematic)
            m_schematic->SetMaxzoom(zoom);
        m_settings.SetMaxZoom(zoom);
    }
    // Read back after the change, so the line reports what the schematic or the settings now hold,
    // not the text typed.
    const float current = m_schematic ? m_schematic->GetMaxzoom() : m_settings.GetMaxZoom();
    util_printf("Info: Current maximum zoom is %f\n", current);
}
