/*
 * Connects a schematic document to the screen, the user and the owner. Command text goes to
 * interpreter_, which works on document_ and shows its results through scene_; the scene's signals
 * in turn cause repaints, scroll bar updates and notifications. Mouse input is held in drag_ from
 * press to release and ends as a pan, a click or a stroke whose action comes from the document's
 * bindings. The view position lives in both the scene's viewport and the scroll bars:
 * SyncScrollBars writes the bars, scrollContentsBy reads them back, and syncing_ keeps one from
 * triggering the other.
 */
#include "widgets/schematic/SchematicWidget.h"

#include "widgets/schematic/StrokeClassifier.h"
#include "widgets/schematic/model/CommandWords.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace schematic {

namespace {

constexpr int kGoUpSize = 22;
constexpr int kWheelStep = 120;

// Properties that change which texts show or their size: the layout
// reserves the texts.
bool ShapesTexts(PropertyId id) {
    static const PropertyId kTextProperties[] = {
        PropertyId::Showcellname,    PropertyId::Showinstname,  PropertyId::Showpinname,
        PropertyId::Showhierpinname, PropertyId::Showattribute, PropertyId::Shownetname,
        PropertyId::Showinvisibles,  PropertyId::Boxfontsize,   PropertyId::Boxpinfontsize,
        PropertyId::Boxinstfontsize, PropertyId::Netfontsize,   PropertyId::Busfontsize,
        PropertyId::Attrfontsize,    PropertyId::Gatecellname,  PropertyId::Gatepinname};
    return std::find(std::begin(kTextProperties), std::end(kTextProperties), id) != std::end(kTextProperties);
}

} // namespace

SchematicWidget::SchematicWidget(QWidget* parent)
    : QAbstractScrollArea(parent), interpreter_(document_), scene_(document_, this) {
    // Registered so that the notification's argument can also travel through queued connections.
    qRegisterMetaType<NotifyInfo>();
    interpreter_.SetDisplay(&scene_);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint event, so the scene has to cover the whole
    // viewport itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&scene_, &SchematicScene::Changed, viewport(), qOverload<>(&QWidget::update));
    connect(&scene_, &SchematicScene::ViewChanged, this, &SchematicWidget::SyncScrollBars);
    connect(&scene_, &SchematicScene::Notify, this, [this](int code) { Emit(code); });
    // Gives the scene a size before the first resize event arrives.
    scene_.SetClientSize(viewport()->size());
}

SchematicWidget::~SchematicWidget() {
    // Members are destroyed in reverse order, so scene_ goes before interpreter_; this keeps the
    // interpreter from holding a pointer to a display that is gone.
    interpreter_.SetDisplay(nullptr);
}

QString SchematicWidget::commandline(int* status, const QString& text) {
    return interpreter_.Commandline(status, text);
}

QString SchematicWidget::command(int* status, const QString& w1, const QString& w2, const QString& w3,
                                 const QString& w4, const QString& w5, const QString& w6) {
    return interpreter_.Command(status, {w1, w2, w3, w4, w5, w6});
}

QStringList SchematicWidget::SplitList(const QString& text) {
    // Text that cannot be split gives an empty list, which the caller cannot tell from an empty
    // answer.
    return schematic::SplitList(text).value_or(QStringList());
}

bool SchematicWidget::Print(QPainter& painter, const QRect& area, int page, int, int, int) {
    // Refreshed here as in paintEvent, so that printing does not depend on a repaint having come
    // first.
    scene_.RefreshLabels();
    return scene_.Print(painter, area, page);
}

void SchematicWidget::Update() {
    // The view keeps its own zoom limit, so the property is copied again for changes that did not
    // pass through SetPropertyValue.
    scene_.View().SetMaxZoom(document_.Props().Value(PropertyId::Maxzoom));
    viewport()->update();
}

void SchematicWidget::SetFont(const QFont& font) {
    // The comparison has to come before the new font is stored; afterwards the two would match and
    // the labels would never be marked as changed.
    if (font != document_.Props().Font())
        scene_.LabelsChanged(true);
    document_.Props().SetFont(font);
    viewport()->update();
}

void SchematicWidget::SetSheetTitle(const QString& title) {
    if (Module* module = document_.Current())
        module->SetTitle(title);
    viewport()->update();
}

void SchematicWidget::SetPropertyValue(PropertyId id, double value) {
    const double before = document_.Props().Value(id);
    document_.Props().SetValue(id, value);
    // Compares with the value read back instead of the argument, so the labels are marked only if
    // what the document holds has really changed.
    if (ShapesTexts(id) && document_.Props().Value(id) != before)
        scene_.LabelsChanged(true);
    if (id == PropertyId::Maxzoom)
        scene_.View().SetMaxZoom(document_.Props().Value(id));
    viewport()->update();
}

void SchematicWidget::Emit(int code, const QString& event, const QRect& rect) {
    emit Notification(code, NotifyInfo{event, rect});
}

// Later drawing covers earlier: the scene first, then the go-up button, and the stroke echo on
// top.
void SchematicWidget::paintEvent(QPaintEvent*) {
    scene_.RefreshLabels();
    QPainter painter(viewport());
    scene_.Paint(painter, viewport()->rect());
    if (document_.Props().Flag(PropertyId::Hierarchygoup)) {
        const QRect button = GoUpButton();
        painter.setPen(document_.Props().Color(PropertyId::Framecolor));
        painter.setBrush(document_.Props().Color(PropertyId::Backgroundcolor));
        painter.drawRect(button);
        painter.setBrush(document_.Props().Color(PropertyId::Framecolor));
        const QPoint c = button.center();
        // A triangle pointing up, its tip 6 pixels above the centre and its base 4 below.
        painter.drawPolygon(QPolygon({c + QPoint(0, -6), c + QPoint(6, 4), c + QPoint(-6, 4)}));
    }
    PaintEcho(painter);
}

// Looks the binding up just as FinishStroke does, so the echo belongs to the action a release at
// this point would run. A drag still below the stroke threshold has no binding and so shows no
// echo.
void SchematicWidget::PaintEcho(QPainter& painter) const {
    if (!drag_ || drag_->panning)
        return;
    QString event;
    const Binding* binding = StrokeBinding(*drag_, &event);
    if (!binding || binding->echoType.isEmpty() || binding->echoType == QLatin1String("none"))
        return;
    const QColor color = document_.Props().Color(PropertyId::Rubberbandcolor);
    painter.setPen(QPen(color, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Every other echo type, known or not, is drawn as a line.
    if (binding->echoType == QLatin1String("rectangle"))
        painter.drawRect(QRectF(drag_->from, drag_->to).normalized());
    else
        painter.drawLine(drag_->from, drag_->to);
    QString text = binding->echoText;
    // The zoom factor is worked out only when the text asks for it.
    if (text.contains(QLatin1String("%z")))
        text.replace(
            QLatin1String("%z"),
            QString::number(scene_.ZoomFactorFor(QRectF(drag_->from, drag_->to).normalized()), 'f', 1));
    if (!text.isEmpty()) {
        painter.setPen(color);
        painter.drawText(drag_->to + QPointF(8, -6), text);
    }
}

void SchematicWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    scene_.SetClientSize(viewport()->size());
    // Comes after the scene knows its new size, because the bars are computed from the view.
    SyncScrollBars();
}

QRect SchematicWidget::GoUpButton() const {
    return QRect(4, 4, kGoUpSize, kGoUpSize);
}

void SchematicWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // The button is handled before any drag starts, so a click on it can neither select nor stroke
    // what lies underneath.
    if (event->button() == Qt::LeftButton && document_.Props().Flag(PropertyId::Hierarchygoup) &&
        GoUpButton().contains(at.toPoint())) {
        Emit(kOpenUp);
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    Drag drag;
    drag.from = drag.to = at;
    // Shift counts as it was at the press; letting go of the key during the drag does not change
    // the event.
    drag.shift = event->modifiers() & Qt::ShiftModifier;
    drag.button = event->button();
    drag.panning = event->button() == Qt::MiddleButton;
    drag.panCenter = scene_.View().Center();
    // A second left or middle press replaces the drag under way; the release of the first button
    // then no longer matches and goes to the base class.
    drag_ = drag;
}

void SchematicWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    drag_->to = event->position();
    if (drag_->panning) {
        Viewport& view = scene_.View();
        // Works from the centre at the press and the whole distance since, not from step to step,
        // so rounding cannot add up and returning the pointer restores the view. At scale 2,
        // dragging 100 pixels right moves the centre 50 units left.
        view.SetView(view.Scale(), drag_->panCenter - (drag_->to - drag_->from) / view.Scale());
        SyncScrollBars();
    }
    viewport()->update();
}

void SchematicWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_ || event->button() != drag_->button) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // Copied and cleared before anything is acted on, so owner code run by a notification, or a
    // repaint, finds no drag in progress.
    const Drag drag = *drag_;
    drag_.reset();
    viewport()->update();
    if (drag.panning)
        return;
    // An empty direction means the pointer moved less than the stroke threshold, so the release
    // counts as a click at the point of the press.
    if (StrokeDirection(drag.from, drag.to).isEmpty())
        ClickAt(drag.from, drag.shift);
    else
        FinishStroke(drag);
}

// Qt sends this in place of the second press, so no drag is started and the release that follows
// goes to the base class. With Shift only a callback binding is looked up; without it, a symbol
// that stands for an instance is opened.
void SchematicWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (event->modifiers() & Qt::ShiftModifier) {
        if (const Binding* binding = document_.FindBinding(QStringLiteral("shift-doubleclick-1"));
            binding && binding->action == QLatin1String("callback"))
            Emit(kBoundEvent, binding->event, QRect(at, at));
        return;
    }
    const std::optional<Hit> hit = scene_.HitAt(at);
    if (!hit || hit->kind != HitKind::Symbol)
        return;
    const std::optional<ObjectKey> key = scene_.CurrentIndex()->KeyOf(*hit);
    if (!key || key->kind != ObjectKind::Instance)
        return;
    // The notification carries only its code, so the instance has to be selected first for the
    // owner to learn which one to open.
    scene_.Select({*key}, true);
    Emit(kOpenDown);
}

// A plain click starts from an empty list, so hitting nothing clears the selection. With toggle
// the present selection is the start: with A and B selected, hitting B leaves A, and hitting
// nothing leaves both.
void SchematicWidget::ClickAt(QPointF pixel, bool toggle) {
    Module* module = document_.Current();
    if (!module)
        return;
    QVector<ObjectKey> keys = toggle ? module->Selection() : QVector<ObjectKey>();
    if (const std::optional<Hit> hit = scene_.HitAt(pixel)) {
        if (const std::optional<ObjectKey> key = scene_.CurrentIndex()->KeyOf(*hit)) {
            if (toggle && keys.contains(*key))
                keys.removeAll(*key);
            else if (!keys.contains(*key))
                keys << *key;
        }
    }
    scene_.Select(keys, true);
}

// Tries the exact event first, such as stroke-NE-1, and then the general stroke-1 that stands for
// every direction. The event argument receives the exact name even when the general binding is
// found, and stays untouched when the drag is too short. The pointer returned may be null.
const Binding* SchematicWidget::StrokeBinding(const Drag& drag, QString* event) const {
    const QString direction = StrokeDirection(drag.from, drag.to);
    if (direction.isEmpty())
        return nullptr;
    *event = StrokeEvent(direction, drag.shift);
    if (const Binding* binding = document_.FindBinding(*event))
        return binding;
    return document_.FindBinding(drag.shift ? QStringLiteral("shift-stroke-1") : QStringLiteral("stroke-1"));
}

void SchematicWidget::FinishStroke(const Drag& drag) {
    QString event;
    const Binding* binding = StrokeBinding(drag, &event);
    if (!binding)
        return;
    const QString& action = binding->action;
    // Just left-button drags get here, as a panning release returns earlier. An action not named
    // below does nothing. The callback passes the rectangle unnormalized, from press to release,
    // so the owner can still tell which way the stroke went, while zoom_in needs it normalized.
    if (action == QLatin1String("goup"))
        Emit(kOpenUp);
    else if (action == QLatin1String("zoom_fit"))
        scene_.FitContent();
    else if (action == QLatin1String("zoom_in"))
        scene_.ZoomToPixels(QRectF(drag.from, drag.to).normalized());
    else if (action == QLatin1String("zoom_out"))
        scene_.ZoomSteps(-1);
    else if (action == QLatin1String("callback"))
        Emit(kBoundEvent, binding->event, QRect(drag.from.toPoint(), drag.to.toPoint()));
}

void SchematicWidget::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Whole steps of 120: a delta of 240 gives 2, one of 40 gives 0 and leaves the zoom alone.
        const int steps = delta.y() / kWheelStep;
        if (steps != 0) {
            const QPointF at = event->position();
            scene_.ZoomSteps(steps, &at);
        }
        return;
    }
    Viewport& view = scene_.View();
    // Shift turns the vertical wheel into sideways movement. The delta is in pixels, so it is
    // divided by the scale to get units: 120 at scale 2 moves the centre by 60.
    const QPointF shift =
        (event->modifiers() & Qt::ShiftModifier) ? QPointF(-delta.y(), 0) : QPointF(-delta.x(), -delta.y());
    view.SetView(view.Scale(), view.Center() + shift / view.Scale());
    SyncScrollBars();
    viewport()->update();
}

void SchematicWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    // Plus shares its key with the equals sign on many keyboards, so zooming in works there
    // without Shift.
    case Qt::Key_Equal:
        scene_.ZoomSteps(1);
        break;
    case Qt::Key_Minus:
        scene_.ZoomSteps(-1);
        break;
    case Qt::Key_Home:
        scene_.FitContent();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// The scroll bars span the page in pixels at the current zoom.
void SchematicWidget::SyncScrollBars() {
    // Has to run before syncing_ is set. Changing a policy can resize the viewport and so run
    // resizeEvent and this function again, and that inner call would clear the flag. The ranges
    // below also need the final viewport size.
    ChooseScrollBars();
    const Sheet* sheet = scene_.CurrentSheet();
    const Viewport& view = scene_.View();
    // Setting ranges and values makes Qt call scrollContentsBy, which would otherwise drop the
    // kept fit and move the view to the bars' rounded position.
    syncing_ = true;
    if (!sheet) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        // The visible area is joined in so that a view panned beyond the page still has a place on
        // the bars. With a page from 0 to 1000 and a view from -200, the world starts at -200 and
        // the bar stands at 0; with a view from 100 to 600 at scale 2, it stands at 200.
        const QRectF world = QRectF(sheet->frame.united(sheet->content)).united(view.VisibleUnits());
        const QRectF visible = view.VisibleUnits();
        const double scale = view.Scale();
        const QSize ranges = scene_.ScrollRanges(view);
        horizontalScrollBar()->setRange(0, ranges.width());
        verticalScrollBar()->setRange(0, ranges.height());
        horizontalScrollBar()->setPageStep(viewport()->width());
        verticalScrollBar()->setPageStep(viewport()->height());
        horizontalScrollBar()->setValue(qRound((visible.left() - world.left()) * scale));
        verticalScrollBar()->setValue(qRound((visible.top() - world.top()) * scale));
        // Kept because scrollContentsBy must turn bar values back into units from the same origin.
        worldOrigin_ = world.topLeft();
    }
    syncing_ = false;
    viewport()->update();
}

// A fitted view refits when a scroll bar comes or goes, which can make the
// bar unneeded again; left to themselves the bars would flip for ever at
// some window sizes. The choice depends on the window's size alone: the
// fewest bars that the page needs with them shown, else both.
void SchematicWidget::ChooseScrollBars() {
    std::pair<bool, bool> chosen{true, true};
    // The first choice that needs exactly the bars it shows wins, so the order matters: none, then
    // horizontal alone, then vertical alone.
    for (const std::pair<bool, bool>& shown :
         {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        if (NeededBars(shown.first, shown.second) == shown) {
            chosen = shown;
            break;
        }
    }
    const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    // The policies are read afresh before each change, as the first change may already have run
    // this function again through resizeEvent. That inner run reaches the same choice, so the
    // second change may then be done.
    if (horizontalScrollBarPolicy() != policy(chosen.first))
        setHorizontalScrollBarPolicy(policy(chosen.first));
    if (verticalScrollBarPolicy() != policy(chosen.second))
        setVerticalScrollBarPolicy(policy(chosen.second));
}

std::pair<bool, bool> SchematicWidget::NeededBars(bool horizontal, bool vertical) const {
    // The viewport's size without bars, whatever the policies are now.
    QSize client = maximumViewportSize();
    // An always-on bar is already taken off maximumViewportSize, so its thickness is added back
    // before the asked bars are subtracted. With a 15-pixel horizontal bar on, a height of 585
    // becomes 600 again.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        client.rheight() += horizontalScrollBar()->sizeHint().height();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        client.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontal)
        client.rheight() -= horizontalScrollBar()->sizeHint().height();
    if (vertical)
        client.rwidth() -= verticalScrollBar()->sizeHint().width();
    // Tried on a copy, so the scene's own view stays as it is. A kept fit is applied again because
    // its scale depends on the size being tried.
    Viewport probe = scene_.View();
    probe.SetClientSize(client.expandedTo(QSize(1, 1)));
    if (const std::optional<QRectF> fit = scene_.KeptFitUnits())
        probe.Fit(*fit);
    const QSize ranges = scene_.ScrollRanges(probe);
    return {ranges.width() > 0, ranges.height() > 0};
}

void SchematicWidget::scrollContentsBy(int, int) {
    if (syncing_)
        return;
    // The user has chosen a position, so the view must stop following the fit.
    scene_.ForgetFit();
    Viewport& view = scene_.View();
    const double scale = view.Scale();
    const QPointF topLeft =
        worldOrigin_ + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) / scale;
    // The view is set by its centre, so half the viewport is added. With the origin at -200, a bar
    // value of 300, scale 2 and a width of 800, the left edge is -50 and the centre 150.
    view.SetView(scale, topLeft + QPointF(viewport()->width(), viewport()->height()) / (2 * scale));
    viewport()->update();
}

} // namespace schematic
