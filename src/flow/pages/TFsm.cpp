#include "flow/pages/TFsm.h"

#include "options/TFSMOptions.h"

#include <QVBoxLayout>

// Four of the encoding's six values have a radio; each stands for the value
// of its name, so "Twohot" or "Auto" leave every radio unticked.
TFsm::TFsm(TFSMOptions* options, QWidget* parent) : TInputFormatPage(QStringLiteral("FSM"), options, parent) {
    AddEnumRadios(Layout(), QStringLiteral("Encoding Style:"),
                  {{1167, QStringLiteral("Binary")},
                   {1168, QStringLiteral("Onehot")},
                   {1165, QStringLiteral("Random")},
                   {1166, QStringLiteral("Gray")}},
                  options ? options->m_encoding.get() : nullptr);
    Layout()->addStretch();
}
