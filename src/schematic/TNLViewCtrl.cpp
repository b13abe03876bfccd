/*
 * Connects the schematic widget to the application's settings, modules and tooltips. The module
 * manager, created with the control, holds the modules, the settings source and the grey and
 * button states, and many methods here pass straight to it. Settings are copied property by
 * property into the widget, and layout snapshots taken before and after tell the caller what must
 * be redone. Widget commands are echoed on request before they run. Mouse and key events are
 * looked at first for the tooltip and view activation, then go on to the base widget.
 */
#include "schematic/TNLViewCtrl.h"

#include "app/gui_util/TToolTip.h"
#include "app/gui_util/TclValueText.h"
#include "app/gui_util/TextMeasure.h"
#include "engine/api/zorovure.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewCtrlModule.h"
#include "schematic/TNLViewCtrlOwner.h"
#include "schematic/TNLViewModuleManager.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>

using schematic::PropertyId;

namespace {

constexpr unsigned kTooltipDelay = 250;
// The tip sits this far below the cursor.
constexpr int kTipOffset = 15;

// The control's mouse strokes and their echoes; the callbacks come back as
// bound-event notifications.
const char* const kBindings[] = {
    "bind shift-stroke-1 -action \"\"",
    "bind shift-stroke-se-1 -echo_type rectangle -action callback -echo_text \"select area\"",
    "bind stroke-N-1 -action goup -echo_type line -echo_text \"go up\"",
    "bind stroke-NW-1 -action zoom_fit -echo_type line -echo_text \"zoom fit\"",
    "bind stroke-SW-1 -action zoom_in -echo_type line -echo_text \"zoom +%z\"",
    "bind stroke-E-1 -action callback -echo_type line -echo_text \"goto next page\"",
    "bind stroke-W-1 -action callback -echo_type line -echo_text \"goto previous page\"",
    "bind shift-doubleclick-1 -action callback",
};

// Links a widget property to the setting it is copied from; the property's own type decides how
// the setting is read.
struct SettingCopy {
    PropertyId property;
    TSchViewOpts::Key key;
};

// The widget properties set from the viewer settings, in the order they are
// set; the font comes first and Instdrag, the bus flags and Maxzoom apart.
const SettingCopy kSettingCopies[] = {
    {PropertyId::Rubberbandcolor, TSchViewOpts::kRubberbandcolor},
    {PropertyId::Backgroundcolor, TSchViewOpts::kBackgroundcolor},
    {PropertyId::Boxcolor0, TSchViewOpts::kBoxcolor0},
    {PropertyId::Boxcolor1, TSchViewOpts::kBoxcolor1},
    {PropertyId::Boxcolor2, TSchViewOpts::kBoxcolor2},
    {PropertyId::Boxcolor3, TSchViewOpts::kBoxcolor3},
    {PropertyId::Boxpincolor, TSchViewOpts::kBoxpincolor},
    {PropertyId::Boxinstcolor, TSchViewOpts::kBoxinstcolor},
    {PropertyId::Netcolor, TSchViewOpts::kNetcolor},
    {PropertyId::Buscolor, TSchViewOpts::kBuscolor},
    {PropertyId::Portcolor, TSchViewOpts::kPortcolor},
    {PropertyId::Attrcolor, TSchViewOpts::kAttrcolor},
    {PropertyId::Framecolor, TSchViewOpts::kFramecolor},
    {PropertyId::Rippercolor, TSchViewOpts::kRippercolor},
    {PropertyId::Objectgrey, TSchViewOpts::kObjectgrey},
    {PropertyId::Objecthighlight0, TSchViewOpts::kObjecthighlight0},
    {PropertyId::Objecthighlight1, TSchViewOpts::kObjecthighlight1},
    {PropertyId::Objecthighlight2, TSchViewOpts::kObjecthighlight2},
    {PropertyId::Objecthighlight3, TSchViewOpts::kObjecthighlight3},
    {PropertyId::Objecthighlight4, TSchViewOpts::kObjecthighlight4},
    {PropertyId::Objecthighlight5, TSchViewOpts::kObjecthighlight5},
    {PropertyId::Objecthighlight6, TSchViewOpts::kObjecthighlight6},
    {PropertyId::Objecthighlight7, TSchViewOpts::kObjecthighlight7},
    {PropertyId::Objecthighlight8, TSchViewOpts::kObjecthighlight8},
    {PropertyId::Objecthighlight9, TSchViewOpts::kObjecthighlight9},
    {PropertyId::Showcellname, TSchViewOpts::kShowcellname},
    {PropertyId::Showinstname, TSchViewOpts::kShowinstname},
    {PropertyId::Showpinname, TSchViewOpts::kShowpinname},
    {PropertyId::Showattribute, TSchViewOpts::kShowattribute},
    {PropertyId::Shownetname, TSchViewOpts::kShownetname},
    {PropertyId::Showinvisibles, TSchViewOpts::kShowinvisibles},
    {PropertyId::Boxfontsize, TSchViewOpts::kBoxfontsize},
    {PropertyId::Boxpinfontsize, TSchViewOpts::kBoxpinfontsize},
    {PropertyId::Boxinstfontsize, TSchViewOpts::kBoxinstfontsize},
    {PropertyId::Netfontsize, TSchViewOpts::kNetfontsize},
    {PropertyId::Busfontsize, TSchViewOpts::kBusfontsize},
    {PropertyId::Attrfontsize, TSchViewOpts::kAttrfontsize},
    {PropertyId::Framefontsize, TSchViewOpts::kFramefontsize},
    {PropertyId::Showhierpinname, TSchViewOpts::kShowhierpinname},
    {PropertyId::Gatecellname, TSchViewOpts::kGatecellname},
    {PropertyId::Gatepinname, TSchViewOpts::kGatepinname},
    {PropertyId::Pinpermute, TSchViewOpts::kPinpermute},
    {PropertyId::Placeiobuffer, TSchViewOpts::kPlaceiobuffer},
    {PropertyId::Powerground, TSchViewOpts::kPowerground},
    {PropertyId::Latchfblevel, TSchViewOpts::kLatchfblevel},
    {PropertyId::Outfblevel, TSchViewOpts::kOutfblevel},
    {PropertyId::Sheetwidth, TSchViewOpts::kSheetwidth},
    {PropertyId::Sheetheight, TSchViewOpts::kSheetheight},
    {PropertyId::Fitpage, TSchViewOpts::kFitpage},
    {PropertyId::Boxpingrid, TSchViewOpts::kBoxpingrid},
    {PropertyId::Boxminwidth, TSchViewOpts::kBoxminwidth},
    {PropertyId::Boxminheight, TSchViewOpts::kBoxminheight},
    {PropertyId::Boxmaxwidth, TSchViewOpts::kBoxmaxwidth},
    {PropertyId::Grid, TSchViewOpts::kGrid},
    {PropertyId::Largenet, TSchViewOpts::kLargenet},
    {PropertyId::Instattrmax, TSchViewOpts::kInstattrmax},
    {PropertyId::Pinattrmax, TSchViewOpts::kPinattrmax},
    {PropertyId::Boxmingap, TSchViewOpts::kBoxmingap},
    {PropertyId::Timelimit, TSchViewOpts::kTimelimit},
    {PropertyId::Closeenough, TSchViewOpts::kCloseenough},
    {PropertyId::Hierarchygoup, TSchViewOpts::kHierarchygoup},
};

// ApplySettings copies these after the main table and after it has reset Instdrag.
const SettingCopy kLateSettingCopies[] = {
    {PropertyId::Selectbycolor9, TSchViewOpts::kSelectbycolor9},
    {PropertyId::Selectattr, TSchViewOpts::kSelectattr},
    {PropertyId::Hiattrvalue, TSchViewOpts::kHiattrvalue},
};

// The setting read with the getter of the property's type.
double SettingValue(const TSchViewOpts& settings, const SettingCopy& copy) {
    // The widget's property table gives the type, so a new table row needs no type of its own.
    // Colours and integers share GetInt after the switch. A double holds the short, float and int
    // values without loss, so one return type serves them all.
    switch (schematic::Properties::Info(copy.property).type) {
    case schematic::PropertyType::Short:
        return settings.GetShort(copy.key);
    case schematic::PropertyType::Float:
        return settings.GetFloat(copy.key);
    case schematic::PropertyType::Color:
    case schematic::PropertyType::Int:
        break;
    }
    return settings.GetInt(copy.key);
}

// Asks the engine on each call; CommandBatch exists to avoid that for a run of commands.
bool ShowCommandsSetting() {
    return get_global_boolean("sch_showcommands") != 0;
}

} // namespace

TNLViewCtrl::TNLViewCtrl(TNLViewCtrlOwner* owner, QWidget* parent)
    : schematic::SchematicWidget(parent), m_owner(owner),
      m_manager(std::make_unique<TNLViewModuleManager>(this)) {
    // Without tracking, Qt reports moves only while a button is down, and the tooltip could not
    // follow the pointer.
    viewport()->setMouseTracking(true);
    SetInstdrag(0);
    // The bindings go out through the manager, which the initializer list has already created.
    SendBindings();
}

// Modules and manager are torn down here in the body, while the control is still whole, because
// the base destructor would run too late for commands sent through this class.
TNLViewCtrl::~TNLViewCtrl() {
    if (m_tooltip)
        m_tooltip->Hide();
    m_tooltip.reset();
    // The modules delete their widget modules through this control's channel.
    m_manager->DeleteAllModules();
    m_manager.reset();
}

// Reads the echo setting once for a run of commands. A batch opened inside another finds the value
// already set, so it neither reads it again nor counts as the outer one.
TNLViewCtrl::CommandBatch::CommandBatch(TNLViewCtrl& control)
    : m_control(control), m_outer(!control.m_showCommands) {
    if (m_outer)
        m_control.m_showCommands = ShowCommandsSetting();
}

TNLViewCtrl::CommandBatch::~CommandBatch() {
    // Only the outermost batch drops the value; if an inner one did, the rest of the outer batch
    // would ask the engine for every command again.
    if (m_outer)
        m_control.m_showCommands.reset();
}

// "Show Commands" (the engine boolean sch_showcommands) echoes every widget
// command in the transcript.
void TNLViewCtrl::EchoCommand(const QString& text) const {
    // Inside a batch the stored value decides; outside, the engine is asked for this one command.
    if (m_showCommands ? *m_showCommands : ShowCommandsSetting())
        util_printf("Schview: %s\n", text.toUtf8().constData());
}

void TNLViewCtrl::SendBindings() {
    for (const char* binding : kBindings)
        m_manager->SendCommand(QString::fromLatin1(binding));
}

QString TNLViewCtrl::commandline(int* status, const QString& text) {
    // The echo comes before the run, so the transcript shows the command ahead of anything it
    // prints.
    EchoCommand(text);
    return RunCommandLine(status, text);
}

QString TNLViewCtrl::command(int* status, const QString& w1, const QString& w2, const QString& w3,
                             const QString& w4, const QString& w5, const QString& w6) {
    // Unused trailing parameters are null and are removed, so they appear neither in the echo nor
    // in the word list. A word that is empty but not null stays, because it is a real argument; so
    // does a null word with a later word after it.
    QStringList words{w1, w2, w3, w4, w5, w6};
    while (!words.isEmpty() && words.last().isNull())
        words.removeLast();
    EchoCommand(words.join(QLatin1Char(' ')));
    return RunCommand(status, words);
}

QString TNLViewCtrl::RunCommandLine(int* status, const QString& text) {
    // The qualified call goes straight to the base widget; calling commandline here would come
    // back to this class and recurse.
    return SchematicWidget::commandline(status, text);
}

QString TNLViewCtrl::RunCommand(int* status, const QStringList& words) {
    // QStringList::value returns a null string past the end, which restores the null parameters
    // that command removed. Two words thus become two words and four nulls. At most six words can
    // be passed; later ones are not used.
    return SchematicWidget::command(status, words.value(0), words.value(1), words.value(2), words.value(3),
                                    words.value(4), words.value(5));
}

// On entering grey mode the other modules are dropped first, then the manager's flag is set, and
// last the widget is switched. Leaving it resets the flag and the widget but does not bring the
// dropped modules back.
void TNLViewCtrl::SetGreyMode(bool grey) {
    if (grey)
        KeepOnlyCurrentModule();
    m_manager->SetGreyMode(grey);
    m_manager->SendCommand(grey ? QStringLiteral("greymode on") : QStringLiteral("greymode off"));
}

bool TNLViewCtrl::IsGreyMode() const {
    return m_manager->IsGreyMode();
}

void TNLViewCtrl::SetSettingsSource(TSchViewOpts* settings) {
    m_manager->SetSettingsSource(settings);
    // A new source takes effect at once. With a null source ApplySettings returns early and the
    // widget keeps its present values.
    ApplySettings();
}

TSchViewOpts* TNLViewCtrl::GetSettingsSource() const {
    return m_manager->GetSettingsSource();
}

// Reads the values back from the control, not from the settings, so ApplySettings compares what
// was in effect before with what is in effect after.
TSchLayoutSettings TNLViewCtrl::GetLayoutSettings() const {
    TSchLayoutSettings settings;
    settings.fitPage = GetFitpage();
    settings.sheetHeight = GetSheetheight();
    settings.sheetWidth = GetSheetwidth();
    settings.latchFeedbackDepth = GetLatchfblevel();
    settings.outputFeedbackDepth = GetOutfblevel();
    settings.pinPermute = GetPinpermute();
    settings.placeIoBuffer = GetPlaceiobuffer();
    settings.autoGroupBusedInstances = GetAutoGroupBusedInstances();
    settings.logFile = GetLogfile();
    return settings;
}

// Copies all settings into the widget and returns what the change calls for. Each flag pointer may
// be null. Without a settings source the flags are not written, so callers should initialize them.
TSchLayoutSettings::Action TNLViewCtrl::ApplySettings(bool* sheetChanged, bool* layoutChanged,
                                                      bool* groupingChanged) {
    TSchViewOpts* settings = m_manager->GetSettingsSource();
    if (!settings)
        return TSchLayoutSettings::Action::None;
    // The snapshot has to be taken before the first property is set, or old and new values would
    // compare equal.
    const TSchLayoutSettings before = GetLayoutSettings();
    SetFont(*settings->GetFont());
    for (const SettingCopy& copy : kSettingCopies)
        SetPropertyValue(copy.property, SettingValue(*settings, copy));
    // Instdrag is held at 0 here as in the constructor and is not read from the settings.
    SetInstdrag(0);
    for (const SettingCopy& copy : kLateSettingCopies)
        SetPropertyValue(copy.property, SettingValue(*settings, copy));
    SetLogfile(settings->GetLogFile());
    SetExpandBuses(settings->GetExpandBuses());
    SetAutoGroupBusedInstances(settings->GetAutoGroupBusedInstances());
    SetMaxzoom(settings->GetMaxZoom());
    const TSchLayoutSettings after = GetLayoutSettings();
    if (sheetChanged)
        *sheetChanged = TSchLayoutSettings::SheetChanged(before, after);
    if (layoutChanged)
        *layoutChanged = TSchLayoutSettings::PlacementChanged(before, after);
    if (groupingChanged)
        *groupingChanged = TSchLayoutSettings::GroupingChanged(before, after);
    // The comparison sees just the fields that GetLayoutSettings fills. A changed colour, font,
    // bus expansion or maximum zoom is applied above but does not by itself alter the returned
    // action.
    return TSchLayoutSettings::ChangeAction(before, after);
}

bool TNLViewCtrl::OpenContent(TDalContentBase* content) {
    return m_manager->OpenContent(content);
}

void TNLViewCtrl::KeepOnlyCurrentModule() {
    // The selection is cleared while the modules it may refer to still exist.
    UnselectAll();
    m_manager->KeepOnlyCurrent();
}

// Works on the current module alone and does nothing when there is none.
void TNLViewCtrl::ClearModules() {
    if (TNLViewCtrlModule* current = m_manager->GetCurrentModule())
        current->ClearWidgetModules();
}

bool TNLViewCtrl::ReloadModule() {
    TNLViewCtrlModule* current = m_manager->GetCurrentModule();
    // No current module counts as a failed reload.
    return current && current->Reload();
}

QString TNLViewCtrl::GetTitle() const {
    const TDalContentBase* root = GetCurrentRoot();
    if (!root)
        return QString();
    // A file has no type name to put before the dash.
    const QString type = root->GetTypeName();
    return type.isEmpty() ? root->GetPath(true) : type + QStringLiteral("- ") + root->GetPath(true);
}

QString TNLViewCtrl::GetSymbolLibraryName() const {
    // A grey schematic, like a control without an owner, reports no symbol library.
    return !IsGreyMode() && m_owner ? m_owner->GetSymbolLibraryName() : QString();
}

TDalContentBase* TNLViewCtrl::GetCurrentRoot() const {
    return m_manager->GetCurrentRoot();
}

// Binds CreateModule to this control. The result is null for null content or a kind that has no
// module class.
TNLViewCtrlModule* TNLViewCtrl::NewModule(TDalContentBase* content, TNLViewCtrlModule* linked) {
    return CreateModule(content, this, linked);
}

void TNLViewCtrl::RunDebugCommand(const QStringList& texts) {
    int status = 0;
    // The first word is dropped as the command's own name, and the rest are merged into one
    // command line. A single word therefore sends an empty line.
    const QString answer = commandline(&status, TclMergedList(texts.mid(1)));
    // A status of 0 is the failure case and adds the word Error; an empty answer prints nothing.
    if (!answer.isEmpty())
        util_printf("Schview Debug %s: %s\n", status == 0 ? "Error" : "", answer.toUtf8().constData());
}

// Tips exist only after this call. Until then the tooltip pointer is null, and the methods that
// use it test for that, so a control without tips works normally.
void TNLViewCtrl::CreateTooltip() {
    m_lastMousePoint = QPoint();
    m_tooltip = std::make_unique<TToolTip>();
    m_tooltip->Create(this);
    m_tooltip->SetDelay(kTooltipDelay);
}

bool TNLViewCtrl::GetTooltipLines(QStringList& lines, const QPoint& point) {
    TSchViewOpts* settings = m_manager->GetSettingsSource();
    TNLViewCtrlModule* current = m_manager->GetCurrentModule();
    // Tips need a live schematic, a settings source with query mode switched on and a current
    // module; the module is asked about the point only when all of these hold.
    if (IsGreyMode() || !settings || !settings->GetInt(TSchViewOpts::kQueryMode) || !current)
        return false;
    return current->GetPointInfo(lines, point) != 0;
}

QPoint TNLViewCtrl::CursorPoint() const {
    return viewport()->mapFromGlobal(QCursor::pos());
}

// The tip goes below the cursor, kept on the screen the cursor is on; the
// mouse is never grabbed (the tip follows moves and hides on leaving).
void TNLViewCtrl::UpdateTooltip(bool hide) {
    if (!m_tooltip)
        return;
    // The position comes from the cursor and not from an event, so key and button handlers can
    // call this without having a point.
    const QPoint point = CursorPoint();
    QStringList lines;
    // The lookup stands last in the test, so the schematic is not searched when the tip is to be
    // hidden or a button is held.
    if (hide || m_manager->IsButtonHeld() || !GetTooltipLines(lines, point)) {
        m_tooltip->Hide();
        return;
    }
    QRect tip;
    const QFont font = GetFont();
    CalcTipRect(lines, point, tip, &font, viewport());
    // The rectangle is worked out in viewport coordinates but the tip is placed on the screen, so
    // its corner is converted and then moved down by the offset.
    tip.moveTopLeft(viewport()->mapToGlobal(tip.topLeft()) + QPoint(0, kTipOffset));
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // When the cursor lies on no screen the area is invalid, and the tip stays where it was
    // computed.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (area.isValid()) {
        // The right edge is corrected first and the left edge second, so a tip wider than the
        // screen still shows the start of its text. On a screen from 0 to 1919, a tip 100 wide at
        // 1900 ends at 1999; it is moved to end at 1919 and so starts at 1820.
        if (tip.right() > area.right())
            tip.moveRight(area.right());
        if (tip.left() < area.left())
            tip.moveLeft(area.left());
    }
    // QRect's right and bottom are the last pixels inside the rectangle; adding 1 gives the outer
    // edges, so the full width and height are passed.
    m_tooltip->ShowLines(tip.left(), tip.top(), tip.right() + 1, tip.bottom() + 1, lines, false);
}

// When no window of this application is active the result is false, so moving the pointer over a
// window in the background brings up no tip.
bool TNLViewCtrl::IsAppActive() const {
    const QWidget* active = QApplication::activeWindow();
    return active && (active == window() || active->isAncestorOf(this));
}

void TNLViewCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // A move event at an unchanged position is skipped, which avoids a repeated lookup. The last
    // point is stored only while the application is active, so a move ignored in the background
    // still counts later.
    if (point != m_lastMousePoint && IsAppActive()) {
        m_lastMousePoint = point;
        const TSchViewOpts* settings = m_manager->GetSettingsSource();
        const bool queryOff = !settings || !settings->GetInt(TSchViewOpts::kQueryMode);
        // During a drag the pointer can leave the viewport while moves keep arriving, so the
        // position is tested as well as query mode.
        UpdateTooltip(queryOff || !viewport()->rect().contains(point));
    }
    // The base gets every move, including those the tip ignored, because dragging and strokes
    // depend on them.
    SchematicWidget::mouseMoveEvent(event);
}

void TNLViewCtrl::focusOutEvent(QFocusEvent* event) {
    SchematicWidget::focusOutEvent(event);
    // The tip is hidden when focus goes, as no further move might arrive to do it.
    if (m_tooltip)
        m_tooltip->Hide();
}

void TNLViewCtrl::leaveEvent(QEvent* event) {
    SchematicWidget::leaveEvent(event);
    // Once the pointer has left, no more moves arrive here, so the tip has to be hidden now.
    if (m_tooltip)
        m_tooltip->Hide();
}

// Presses and releases over the control make its view the active one and
// hide the tip while a button is down.
void TNLViewCtrl::PreTranslate(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // The held flag is cleared before the update, because UpdateTooltip keeps the tip hidden
        // while the flag is set.
        m_manager->SetButtonHeld(false);
        UpdateTooltip(false);
        if (m_owner)
            m_owner->ActivateView();
        break;
    case QEvent::MouseButtonPress:
        // The flag outlasts this event: moves that follow while the button is down also find it
        // set and show no tip.
        m_manager->SetButtonHeld(true);
        [[fallthrough]];
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys and double clicks share this path, so typing also hides the tip and makes the view
        // the active one.
        UpdateTooltip(true);
        if (m_owner)
            m_owner->ActivateView();
        break;
    default:
        break;
    }
}

bool TNLViewCtrl::event(QEvent* event) {
    // The event is only looked at here; the base still handles it and decides the return value.
    PreTranslate(event);
    return SchematicWidget::event(event);
}

bool TNLViewCtrl::viewportEvent(QEvent* event) {
    // In a Qt scroll area the mouse events over the drawing go to the viewport and arrive here,
    // while key events come through event, so both entries call PreTranslate. It runs before the
    // base, so the held flag is already right when the event's own handler is called.
    PreTranslate(event);
    return SchematicWidget::viewportEvent(event);
}
