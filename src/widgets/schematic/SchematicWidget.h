#pragma once

#include "widgets/schematic/model/CommandInterpreter.h"
#include "widgets/schematic/model/Document.h"
#include "widgets/schematic/scene/SchematicScene.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <optional>

namespace schematic {

// What comes with a notification: for bound events (32774) the event name
// as bound and the stroke's corners in window pixels.
struct NotifyInfo {
    QString event;
    QRect rect;
};

// The schematic widget: takes the command language, lays out and draws
// schematics, lets the user select, stroke and zoom, and tells its owner
// what happened through Notification (32769 page shown, 32770 selection,
// 32772 open down, 32773 open up, 32774 bound event).
class SchematicWidget : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit SchematicWidget(QWidget* parent = nullptr);
    ~SchematicWidget() override;

    // One command as a whole line, or as words (unused trailing words
    // null). Status 1 is success; the answer is returned.
    virtual QString commandline(int* status, const QString& text);
    virtual QString command(int* status, const QString& w1, const QString& w2 = QString(),
                            const QString& w3 = QString(), const QString& w4 = QString(),
                            const QString& w5 = QString(), const QString& w6 = QString());

    // A list answer split by the rules the answers are written in.
    static QStringList SplitList(const QString& text);
    // The widget's own settings pages.
    static int GetNumberOfPropertyPages() { return 3; }

    // Draws page `page` into `area` of a printer (or any) painter; mode,
    // scale and orientation are 0.
    bool Print(QPainter& painter, const QRect& area, int page, int mode = 0, int scale = 0,
               int orientation = 0);
    // Redraws with the current properties.
    void Update();

#define SCHEMATIC_TYPED_ACCESSORS(name, type, value)                                                         \
    type##Value Get##name() const {                                                                          \
        return static_cast<type##Value>(document_.Props().Value(PropertyId::name));                          \
    }                                                                                                        \
    void Set##name(type##Value v) {                                                                          \
        SetPropertyValue(PropertyId::name, v);                                                               \
    }
    SCHEMATIC_PROPERTIES(SCHEMATIC_TYPED_ACCESSORS)
#undef SCHEMATIC_TYPED_ACCESSORS

    QString GetLogfile() const {
        return document_.Props().Logfile();
    }
    void SetLogfile(const QString& path) {
        document_.Props().SetLogfile(path);
    }
    QFont GetFont() const {
        return document_.Props().Font();
    }
    void SetFont(const QFont& font);
    // Names the current module on its sheet's frame, on screen and on paper.
    void SetSheetTitle(const QString& title);

    void SetPropertyValue(PropertyId id, double value);

    // The bindings the commands made, in the order first bound.
    const QVector<Binding>& Bindings() const {
        return document_.Bindings();
    }

    SchematicScene& Scene() {
        return scene_;
    }
    const SchematicScene& Scene() const {
        return scene_;
    }

signals:
    void Notification(int code, const schematic::NotifyInfo& info);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Drag {
        QPointF from, to;
        bool shift = false;
        Qt::MouseButton button = Qt::LeftButton;
        bool panning = false;
        QPointF panCenter;
    };

    void Emit(int code, const QString& event = QString(), const QRect& rect = QRect());
    const Binding* StrokeBinding(const Drag& drag, QString* event) const;
    void FinishStroke(const Drag& drag);
    void ClickAt(QPointF pixel, bool toggle);
    QRect GoUpButton() const;
    void PaintEcho(QPainter& painter) const;
    void SyncScrollBars();
    // Shows the scroll bars the page needs at the window's size.
    void ChooseScrollBars();
    // Which bars the page needs when the given ones are shown.
    std::pair<bool, bool> NeededBars(bool horizontal, bool vertical) const;

    Document document_;
    CommandInterpreter interpreter_;
    SchematicScene scene_;
    std::optional<Drag> drag_;
    bool syncing_ = false;
    QPointF worldOrigin_; // unit point at the scroll bars' zero
};

} // namespace schematic

Q_DECLARE_METATYPE(schematic::NotifyInfo)
