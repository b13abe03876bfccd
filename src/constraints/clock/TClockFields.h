#pragma once

#include <QString>

// What the Clock page's controls show, as texts and choices.
struct TClockTexts {
    enum PeriodChoice { kFrequency = 0, kPeriod = 1 };
    enum PulseChoice { kPulseWidth = 0, kDutyCycle = 1 };

    QString frequency;  // MHz
    QString period;     // ns
    QString offset;     // ns
    QString pulseWidth; // ns
    QString dutyCycle;  // percent
    QString pinLocation;
    QString padType;
    int periodChoice = kPeriod;
    int pulseChoice = kPulseWidth;
};

// The Clock page's fields and the numbers they stand for. Frequency and
// period follow whichever of the two the user chose, pulse width and duty
// cycle likewise; a field the user types keeps the decimals typed. The three
// wave integers are what the waveform draws.
class TClockFields {
public:
    TClockFields();

    TClockTexts& Texts() { return m_texts; }
    const TClockTexts& Texts() const { return m_texts; }

    // The text's number; 0 for an empty text or one that is no number.
    static double ParseNumber(const QString& text);
    // ns from MHz and back; 0 stays 0.
    static double Reciprocal(double value);

    double GetPeriod() const;
    double GetPulseWidth() const;
    double GetOffset() const;
    // Offset, period and pulse width from the texts, in this order.
    void ReadValues();
    void SyncFrequencyAndPeriod();
    void SyncPulseWidthAndDutyCycle();
    // The texts from the values, with Pulse Width chosen.
    void ShowValues();
    // No constraint shown: zeros, duty 50, no pin, pad "None". The pulse
    // width and offset values and the choices stay.
    void ClearFields();

    // A stored clock shown: the values, the pin and the pad, and the wave.
    void ShowClock(double period, double pulseWidth, double offset, const QString& pinLocation,
                   const QString& padType);
    // The user changed frequency, period, offset, pin or pad; or pulse width
    // or duty cycle, from which on those two keep what the user gives.
    void OnFieldChanged();
    void OnPulseChanged();

    double Period() const { return m_period; }
    double PulseWidth() const { return m_pulseWidth; }
    double Offset() const { return m_offset; }
    bool IsPulseEdited() const { return m_pulseEdited; }

    const int* WavePeriod() const { return &m_wavePeriod; }
    const int* WaveHighTime() const { return &m_waveHighTime; }
    const int* WaveOffset() const { return &m_waveOffset; }

private:
    void UpdateWave();

    TClockTexts m_texts;
    double m_period = 0.0;
    double m_pulseWidth = 0.0;
    double m_offset = 0.0;
    int m_wavePeriod = 0;
    int m_waveHighTime = 0;
    int m_waveOffset = 0;
    bool m_pulseEdited = false;
};
