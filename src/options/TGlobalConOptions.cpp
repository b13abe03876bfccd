/*
 * Keeps the clock frequency, the clock period and the path delays consistent, and tracks which
 * constraint file goes with the output file. "Which Group" names the source value, from which
 * UpdateClockValues rewrites the others; ReadFromEngine works the other way, starting from the
 * delays and deducing the group. LoadGlobal hands loaded delays to the engine, so it has to run
 * before ReadFromEngine. The constraint file is held outside the registered options, with three
 * flags that tell where its name came from.
 */
#include "options/TGlobalConOptions.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/ValueText.h"

namespace {

const QString kSection = QStringLiteral("Global Constraints");
// What "Which Group" says the user gave.
enum { kGaveFrequency, kGavePeriod, kGaveDelays };
constexpr double kUnlimited = 2147483647.0;

// The option's text as a number; 0 when it is none.
double NumberOf(const TStringOption& option) {
    double value = 0.0;
    return TextToDouble(option.GetValue(), value) ? value : 0.0;
}

// A period from a frequency and back: unlimited and 0 stay, else 1000 / x.
double Reciprocal(double value) {
    // Zero is passed through to avoid dividing by it. The same formula serves both ways: 100 MHz
    // gives 1 / 100000000 * 1000000000 = 10 ns, and 10 gives 100 back.
    if (value == kUnlimited || value == 0.0)
        return value;
    return 1.0 / (value * 1000000.0) * 1000000000.0;
}

} // namespace

TGlobalConOptions::TGlobalConOptions() : TOptionBaseClass(kSection) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TGlobalConOptions::TGlobalConOptions(const TGlobalConOptions& other) : TOptionBaseClass(kSection) {
    // Options are registered by address, so the copy has to register its own members before it
    // takes over values. The three constraint-file flags keep their initial values from the class.
    RegisterOptions();
    AssignFrom(other);
    SetModified(false);
}

void TGlobalConOptions::AssignFrom(const TOptionBaseClass& other) {
    TOptionBaseClass::AssignFrom(other);
    // RegisterOptions doesn't add m_constraintFile, so it is copied by hand. The cast requires
    // other to be a TGlobalConOptions.
    m_constraintFile.SetValue(static_cast<const TGlobalConOptions&>(other).m_constraintFile);
}

std::vector<TDoubleAsStringOption*> TGlobalConOptions::PathDelays() {
    return {&m_register2Register, &m_input2Register, &m_register2Output, &m_input2Output};
}

void TGlobalConOptions::RegisterOptions() {
    AddOption(&m_clockFreq, QStringLiteral("Clock Freq"), 0, QString());
    AddOption(&m_clockPeriod, QStringLiteral("Clock Period"), 0, QString());
    AddOption(&m_input2Register, QStringLiteral("Input Port 2 Register"), 0, QString());
    AddOption(&m_register2Register, QStringLiteral("Register 2 Register"), 0, QString());
    AddOption(&m_register2Output, QStringLiteral("Register 2 Output"), 0, QString());
    AddOption(&m_input2Output, QStringLiteral("Input 2 Output"), 0, QString());
    AddOption(&m_whichGroup, QStringLiteral("Which Group"), 0, 0);
    for (TDoubleAsStringOption* delay : PathDelays())
        delay->SetNoLimit(true);
}

void TGlobalConOptions::SetDefaults(bool flag) {
    TOptionBaseClass::SetDefaults(flag);
    m_constraintFile = QString();
    m_constraintFileUserSet = false;
    m_constraintFileDerived = true;
    m_constraintFilePresent = false;
}

bool TGlobalConOptions::LoadGlobal(const QString& file) {
    const bool read = TOptionBaseClass::LoadGlobal(file);
    for (TDoubleAsStringOption* delay : PathDelays())
        delay->Apply(false);
    return read;
}

bool TGlobalConOptions::GetConstraintCommands(QStringList& list) {
    list.clear();
    for (TDoubleAsStringOption* delay : PathDelays()) {
        const QString command = delay->GetSetCommand(false);
        if (!command.isEmpty())
            list.append(command);
    }
    return true;
}

bool TGlobalConOptions::ReadFromEngine() {
    const bool read = TOptionBaseClass::ReadFromEngine();
    // The delays are what the engine gave; the group is set once, so a read
    // that changed nothing leaves the options unmodified.
    UpdateClockValues(kGaveDelays);
    // Three register delays of 10 give period 10 and frequency 100, and the group becomes
    // frequency; with 10, 12 and 10 the clock texts are blank and the group becomes delays.
    m_whichGroup = HasDistinctPathDelays() ? kGaveDelays : kGaveFrequency;
    return read;
}

bool TGlobalConOptions::HasDistinctPathDelays() const {
    // Input 2 Output takes no part, because the clock doesn't determine it.
    return m_register2Register.GetValue() != m_input2Register.GetValue() ||
           m_register2Register.GetValue() != m_register2Output.GetValue();
}

void TGlobalConOptions::UpdateClockValues() {
    UpdateClockValues(m_whichGroup.GetValue());
}

void TGlobalConOptions::UpdateClockValues(int given) {
    // With none of the three possible sources filled there is nothing to derive from, so all
    // fields stay as they are.
    if (m_clockFreq.IsEmpty() && m_clockPeriod.IsEmpty() && m_register2Register.IsEmpty())
        return;
    double frequency = 0.0;
    double period = 0.0;
    if (given == kGaveFrequency) {
        frequency = NumberOf(m_clockFreq);
        period = Reciprocal(frequency);
    } else {
        period = NumberOf(given == kGavePeriod ? m_clockPeriod : m_register2Register);
        frequency = Reciprocal(period);
    }
    const bool unlimited = (given == kGaveFrequency ? frequency : period) == kUnlimited;
    const QString periodText = DoubleToString(period);
    const auto setRegisterDelays = [this](const QString& text) {
        for (TDoubleAsStringOption* delay : {&m_input2Register, &m_register2Register, &m_register2Output})
            delay->SetValue(text);
    };
    // An unlimited source means no constraint, which is stored as empty text, so both clock fields
    // and the three register delays are cleared.
    if (unlimited) {
        m_clockFreq.SetValue(QString());
        m_clockPeriod.SetValue(QString());
        setRegisterDelays(QString());
    } else if (given == kGaveFrequency) {
        // An empty frequency empties the period and the register delays too, instead of filling
        // them with a converted number. A frequency of 200 fills them with 5.
        const QString text = m_clockFreq.IsEmpty() ? QString() : periodText;
        m_clockPeriod.SetValue(text);
        setRegisterDelays(text);
    } else if (given == kGavePeriod) {
        const bool gave = !m_clockPeriod.IsEmpty();
        m_clockFreq.SetValue(gave ? DoubleToString(frequency) : QString());
        setRegisterDelays(gave ? periodText : QString());
    } else if (HasDistinctPathDelays()) {
        // Differing delays have no single period, so the clock is blanked and the delays stay.
        m_clockFreq.SetValue(QString());
        m_clockPeriod.SetValue(QString());
    } else {
        m_clockPeriod.SetValue(periodText);
        m_clockFreq.SetValue(DoubleToString(frequency));
    }
    if (NumberOf(m_input2Output) == kUnlimited)
        m_input2Output.SetValue(QString());
}

double TGlobalConOptions::GetClockPeriodValue() const {
    // When the delays are the source the period text may be blank, so Register 2 Register is read
    // instead.
    return NumberOf(m_whichGroup.GetValue() == kGaveDelays ? m_register2Register : m_clockPeriod);
}

void TGlobalConOptions::UpdateConstraintFile(const QString& outputFile) {
    if (outputFile.isEmpty()) {
        // The stored name isn't cleared; the flag alone says that there is no file. A user's
        // choice is forgotten too, so the next output file gets a derived name.
        m_constraintFilePresent = false;
        m_constraintFileDerived = true;
        m_constraintFileUserSet = false;
        return;
    }
    if (m_constraintFileUserSet)
        return;
    QString name = ChangeExtension(outputFile, QStringLiteral("ctr"));
    // The constraint file derived before keeps its name; another file of
    // that name is never taken over.
    if (!IsSamePath(name, m_constraintFile)) {
        int counter = 1;
        MakeUniqueFileName(name, counter);
    }
    // SetConstraintFile marks the name as the user's, so the flags have to be set again after it;
    // otherwise the next output file would keep this name.
    SetConstraintFile(name);
    m_constraintFileUserSet = false;
    m_constraintFileDerived = true;
    m_constraintFilePresent = true;
}

bool TGlobalConOptions::SetConstraintFile(const QString& path) {
    m_constraintFile = path;
    m_constraintFileUserSet = true;
    m_constraintFileDerived = false;
    m_constraintFilePresent = true;
    return true;
}
