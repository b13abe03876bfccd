/*
 * Turns a clock's numbers and texts into the name and value pairs that the port table files, with
 * times as fixed-point text.
 */
#include "constraints/clock/ClockAttributes.h"

namespace {

QString NumberOrNone(double value, int decimals) {
    // Only an exact 0 gives no text; 0.0000001 at 6 decimals still gives "0.000000", which counts
    // as a value.
    return value == 0.0 ? QString() : QString::number(value, 'f', decimals);
}

} // namespace

TClockAttributes ClockAttributeValues(double period, double pulseWidth, double offset,
                                      const QString& pinNumber, const QString& bufferSig,
                                      const QString& pad) {
    return {{{"CLOCK_CYCLE", NumberOrNone(period, 6)},
             {"PULSE_WIDTH", NumberOrNone(pulseWidth, 6)},
             {"CLOCK_OFFSET", NumberOrNone(offset, 2)},
             {"PIN_NUMBER", pinNumber},
             {"BUFFER_SIG", bufferSig},
             {"PAD", pad}}};
}
