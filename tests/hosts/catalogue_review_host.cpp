// Shows the shipped technology catalogue as a technology page would: the tree
// of technologies beside the part, speed grade and package of the selected
// one, and an input-file list whose File Properties menu offers the
// catalogue's technologies. Writes the window to review/catalogue_host.png
// in the build folder. With --show it stays open for trying by hand (pick a
// technology; right-click a file for "Set Technology"); --menu opens the
// technology menu of the first file as well.

#include "options/TDeviceSettingsCtrl.h"
#include "options/TFileDragListBox.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A technology page in small: the tree and the device of its selection.
class TechnologyPage : public QWidget {
public:
    // The order matters: the tree is filled before the signal is connected, so filling does not
    // reach ShowDevice, and the explicit call at the end shows the first device.
    TechnologyPage() : m_tree(new TDeviceSettingsCtrl(this)) {
        auto* row = new QHBoxLayout(this);
        row->addWidget(m_tree, 1);
        auto* device = new QFormLayout;
        for (QComboBox* combo : {&m_part, &m_speed, &m_package})
            combo->setMinimumWidth(150);
        device->addRow(QStringLiteral("Part:"), &m_part);
        device->addRow(QStringLiteral("Speed:"), &m_speed);
        device->addRow(QStringLiteral("Package:"), &m_package);
        device->addRow(&m_title);
        row->addLayout(device);
        TDeviceSettingsCtrl::FillTree(m_tree, QStringLiteral("Lattice"), QStringLiteral("ECP5"), false, 1);
        m_tree->expandAll();
        connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowDevice(); });
        ShowDevice();
    }

private:
    void ShowDevice() {
        QString manufacturer;
        QString family;
        // With no technology selected, the combos and title keep the device shown before.
        if (!m_tree->GetSelectedTechnology(manufacturer, family, false, 1))
            return;
        m_tree->FillPartCombo(&m_part, manufacturer, family);
        m_tree->FillSpeedCombo(&m_speed, manufacturer, family);
        m_tree->FillPackageCombo(&m_package, manufacturer, family);
        TDefaultSelections selection;
        // Runs after the combos are filled, because setCurrentText on a combo that is not editable
        // only picks an entry already in its list.
        if (TDeviceSettingsCtrl::GetDefaultSelection(manufacturer, family, selection)) {
            m_part.setCurrentText(selection.part);
            m_speed.setCurrentText(selection.speed);
            m_package.setCurrentText(selection.package);
        }
        m_title.setText(TDeviceSettingsCtrl::GetTechnologyTitle(manufacturer, family) + QStringLiteral(" (") +
                        TDeviceSettingsCtrl::GetLibraryName(manufacturer, family) + QLatin1Char(')'));
    }

    TDeviceSettingsCtrl* m_tree;
    // Held by value although the layout makes them children of the page: members are destroyed
    // before the QWidget base deletes its children, and by then they have left the child list, so
    // nothing is deleted twice.
    QComboBox m_part;
    QComboBox m_speed;
    QComboBox m_package;
    QLabel m_title;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TDeviceCatalogue catalogue([] { return QStringLiteral(HALVARO_INSTALL_ROOT); });
    // Declared before the window so that it is in place when the page fills its tree and is still
    // there when the widgets are destroyed.
    TDeviceCatalogue::Installation use(catalogue);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Halvaro technology catalogue"));
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new TechnologyPage, 1);

    TFileLists lists(nullptr);
    for (const char* name : {"top.v", "uart.vhd", "ip_core.edf"})
        lists.m_inputFiles.GetArray().append(TInputFile(
            QStringLiteral("/home/designer/soc/") + QLatin1String(name), -1, QStringLiteral("work")));
    // Index 2 is ip_core.edf, the third file appended above; the other two keep the technology
    // they were created with. The catalogue must list this family, since the result is
    // dereferenced directly.
    lists.SetInputTechnology(
        2, catalogue.FindTechnology(QStringLiteral("Xilinx"), QStringLiteral("7 Series"))->id);
    auto* files = new TFileListBox;
    files->SetFileLists(&lists);
    files->DoDataExchange(false);
    files->setFixedHeight(90);
    column->addWidget(new QLabel(QStringLiteral("Input files (right-click for File Properties):")));
    column->addWidget(files);

    window.resize(640, 520);
    window.show();
    // Lets the shown window handle its pending layout and paint events before it is grabbed.
    QCoreApplication::processEvents();
    // Saving a picture does not create missing folders.
    QDir().mkpath(QStringLiteral(HALVARO_REVIEW_DIR));
    const QString picture = QStringLiteral(HALVARO_REVIEW_DIR "/catalogue_host.png");
    const bool saved = window.grab().save(picture);
    qInfo("%s %s", saved ? "wrote" : "could not write", qPrintable(picture));

    // Lives in main, not in the timer's lambda, because popup returns at once and the menu must
    // outlast the call.
    QMenu menu;
    // The timer fires only while the event loop runs, so --menu has an effect only together with
    // --show.
    if (application.arguments().contains(QStringLiteral("--menu")))
        QTimer::singleShot(500, &window, [files, &menu] {
            TFileDragListBox* list = files->GetList();
            // visualItemRect is in viewport coordinates, so the viewport, not the list, maps the
            // point to the screen.
            const QPoint at = list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center());
            files->SelectOnly(0);
            files->ShowFilePropertiesMenu(&menu, at.x(), at.y());
            menu.popup(at);
            for (QAction* action : menu.actions())
                if (action->data().toInt() == TFileListBox::kSetTechnology) {
                    // The entry is found by its action data, so its place in the menu may change.
                    // Each submenu is then popped up by hand beside the one before.
                    menu.setActiveAction(action);
                    QMenu* technologies = action->menu();
                    technologies->popup(at + QPoint(menu.width(), 0));
                    QAction* fpga = technologies->actions().value(1);
                    technologies->setActiveAction(fpga);
                    // Offset by both menus to its left: with widths of 200 and 150 it opens 350 to
                    // the right of the click point and 20 below it.
                    fpga->menu()->popup(at + QPoint(menu.width() + technologies->width(), 20));
                }
        });
    // Without --show the exit code tells whether the picture was saved; with it, the event loop's
    // result is returned and a failed save shows only in the message above.
    return application.arguments().contains(QStringLiteral("--show")) ? application.exec() : (saved ? 0 : 1);
}
